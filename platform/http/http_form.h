#pragma once
// The fields of a form post, kept in the order they were added: the order is part of what
// the web service receives.

#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/url_encoding.h"

namespace velmora {

class HttpForm {
 public:
  using Field = FormField;

  HttpForm() = default;
  HttpForm(std::initializer_list<Field> fields) : fields_(fields) {}

  // A key may repeat; each Add is one more field.
  HttpForm& Add(std::string key, std::string value);

  const std::vector<Field>& Fields() const { return fields_; }
  bool Empty() const { return fields_.empty(); }

  // The application/x-www-form-urlencoded body: "k=v&k=v", each key and value
  // form-encoded (see FormUrlEncode).
  std::string EncodedBody() const;

 private:
  std::vector<Field> fields_;
};

}  // namespace velmora
