#pragma once
// A parsed XML document (pugixml underneath) and the one query the client makes of it.
// pugixml expands no external or custom entities, so a hostile document cannot reach out
// or blow up; traversal here is iterative, so deep nesting cannot exhaust the stack.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/result.h"

namespace pugi {
class xml_document;
}

namespace velmora {

class XmlDocument {
 public:
  // Fails on malformed text and on a text with no element.
  static Expected<XmlDocument> Parse(std::string_view text);

  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  // The inner text (all text and CDATA below it, in order, entities resolved, white space
  // kept) of the first element in document order whose name is exactly `name`. nullopt
  // when there is no such element; "" when it is empty.
  std::optional<std::string> FirstElementText(std::string_view name) const;

  // The name of the document (root) element.
  std::string RootName() const;

 private:
  explicit XmlDocument(std::unique_ptr<pugi::xml_document> document);
  std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace velmora
