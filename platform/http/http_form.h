#pragma once
// The fields of a form post, kept in the order they were added: the order is part of what
// the web service receives.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

class HttpForm {
 public:
  using Field = std::pair<std::string, std::string>;

  HttpForm() = default;
  HttpForm(std::initializer_list<Field> fields) : fields_(fields) {}

  // A key may repeat; each Add is one more field.
  HttpForm& Add(std::string key, std::string value);

  const std::vector<Field>& Fields() const { return fields_; }
  bool Empty() const { return fields_.empty(); }

  // The application/x-www-form-urlencoded body: "k=v&k=v", each key and value encoded
  // with ASCII letters, digits and "*-._" kept, space as '+', every other byte as %XX.
  std::string EncodedBody() const;

 private:
  std::vector<Field> fields_;
};

}  // namespace velmora
