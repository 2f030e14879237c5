/*
 * Turns XML text into a pugixml tree owned by an XmlDocument and answers lookups by walking it.
 * Parse lets pugixml build the nodes and then checks the top level itself, so a successful parse
 * has exactly one root element. The name lookup and the gathering of inner text share one
 * iterative pre-order walk, NextInOrder.
 */
#include "platform/codec/xml.h"

#include <exception>

#include <pugixml.hpp>

namespace velmora {

namespace {

// The node after `node` in document order within the subtree of `root`, or an empty node.
pugi::xml_node NextInOrder(pugi::xml_node node, pugi::xml_node root) {
  // Children come first; failing that, the climb stops at the nearest ancestor with a next
  // sibling. In <a><b>1</b><c/></a> the text 1 has neither child nor sibling, so the loop climbs
  // to b and returns c.
  if (node.first_child()) return node.first_child();
  // Testing against root before asking for a sibling keeps the walk inside the subtree; otherwise
  // the text of one element would run on into the elements after it.
  while (node && node != root) {
    if (node.next_sibling()) return node.next_sibling();
    node = node.parent();
  }
  return pugi::xml_node();
}

std::string InnerText(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node node = element.first_child(); node; node = NextInOrder(node, element)) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
  }
  return text;
}

bool IsWhiteSpace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

XmlDocument::XmlDocument(std::unique_ptr<pugi::xml_document> document)
    : document_(std::move(document)) {}
// The special members are defaulted here because the header only forward-declares
// pugi::xml_document, and destroying the unique_ptr needs the complete type.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

Expected<XmlDocument> XmlDocument::Parse(std::string_view text) {
  try {
    auto document = std::make_unique<pugi::xml_document>();
    // parse_ws_pcdata keeps text made only of white space, without which <space> </space> would
    // read as "".
    pugi::xml_parse_result result = document->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment,
        pugi::encoding_auto);
    if (!result) {
      return Failure{std::string("XML parse failed at offset ") + std::to_string(result.offset) +
                     ": " + result.description()};
    }
    // Parsed as a fragment so that stray top-level text is kept rather than dropped; then
    // XML's rule is enforced here: one root element, nothing but white space beside it.
    int elements = 0;
    // As white space is kept, line breaks beside the root arrive here as text nodes and have to be
    // let through.
    for (pugi::xml_node node : document->children()) {
      if (node.type() == pugi::node_element) {
        ++elements;
      } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
                 !IsWhiteSpace(node.value())) {
        return Failure{"XML has text outside the root element"};
      }
    }
    // The fragment flag lets a text without elements through the parser, so a lone XML declaration
    // is rejected here.
    if (elements == 0) return Failure{"XML document has no element"};
    if (elements > 1) return Failure{"XML has more than one root element"};
    return XmlDocument(std::move(document));
  } catch (const std::exception& error) {
    return Failure{std::string("XML parse failed: ") + error.what()};
  }
}

std::optional<std::string> XmlDocument::FirstElementText(std::string_view name) const {
  if (!document_) return std::nullopt;  // moved from
  // The walk starts at the document node, so the root element itself can match too.
  pugi::xml_node root = *document_;
  for (pugi::xml_node node = root.first_child(); node; node = NextInOrder(node, root)) {
    if (node.type() == pugi::node_element && name == node.name()) return InnerText(node);
  }
  return std::nullopt;
}

std::string XmlDocument::RootName() const {
  return document_ ? document_->document_element().name() : "";
}

}  // namespace velmora
