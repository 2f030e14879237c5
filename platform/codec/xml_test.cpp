/*
 * Exercises XmlDocument through its public calls: lookups on one mixed document, rejected texts,
 * what may stand around the root, very deep or entity-laden input, and moving. Each test parses
 * its own text, and the table-driven ones name the failing case through SCOPED_TRACE.
 */
#include "platform/codec/xml.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

TEST(XmlDocument, FirstElementTextFindsTheFirstInDocumentOrder) {
  auto document = XmlDocument::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<reply xmlns="http://example.invalid/">
  <head><code>7</code></head>
  <items><item>first</item><item>second</item></items>
  <empty/><blank></blank><space> </space>
  <mixed>a<b>b</b><![CDATA[<c>]]>&amp;&lt;&#233;</mixed>
  <ns:tag>qualified</ns:tag>
</reply>)");
  ASSERT_TRUE(document) << document.ErrorMessage();
  EXPECT_EQ(document->RootName(), "reply");

  struct Case {
    const char* name;
    std::optional<std::string> text;
  };
  // "head" has no text of its own, so its "7" shows that descendants are included. In "mixed" the
  // plain text, the nested element, the CDATA section and the references join in order, and &#233;
  // comes back as the UTF-8 bytes C3 A9.
  const Case cases[] = {
      {"code", "7"},
      {"item", "first"},
      {"head", "7"},
      {"empty", ""},
      {"blank", ""},
      {"space", " "},
      {"mixed", "ab<c>&<\xC3\xA9"},
      {"ns:tag", "qualified"},
      {"tag", std::nullopt},  // names match exactly
      {"Item", std::nullopt},
      {"absent", std::nullopt},
      {"", std::nullopt},
  };
  // The empty name must find nothing although text nodes have an empty name; the element-type
  // check in FirstElementText keeps them out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(document->FirstElementText(c.name), c.text);
  }
}

TEST(XmlDocument, RejectsMalformedText) {
  // The first three texts hold no element, the next five have broken tags or attributes, and the
  // last four are well-formed pieces that break the rule of one root with no text beside it.
  const char* cases[] = {
      "",
      "just text",
      "<?xml version=\"1.0\"?>",
      "<a>",
      "<a></b>",
      "<a><b></a></b>",
      "<a x=1/>",
      "</a>",
      "<a/><b/>",
      "text<a/>",
      "<a/>text",
      "<a/><![CDATA[x]]>",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto document = XmlDocument::Parse(text);
    ASSERT_FALSE(document);
    EXPECT_FALSE(document.ErrorMessage().empty());
  }
}

TEST(XmlDocument, AcceptsWhatMaySurroundTheRoot) {
  // The byte order mark is taken up by the encoding detection, and the blanks and line breaks
  // around the root pass the white-space check.
  auto document = XmlDocument::Parse(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- before --><!DOCTYPE r>\n  <r>x</r>\n<!-- after -->\n<?pi?>  ");
  ASSERT_TRUE(document) << document.ErrorMessage();
  EXPECT_EQ(document->FirstElementText("r"), "x");
}

TEST(XmlDocument, DeepNestingAndEntityTricksAreHarmless) {
  std::string deep;
  // A recursive walk would need a stack frame for each of these 100000 levels.
  for (int i = 0; i < 100000; ++i) deep += "<d>";
  deep += "<leaf>x</leaf>";
  for (int i = 0; i < 100000; ++i) deep += "</d>";
  auto document = XmlDocument::Parse(deep);
  ASSERT_TRUE(document) << document.ErrorMessage();
  EXPECT_EQ(document->FirstElementText("leaf"), "x");
  // The outermost d is the first in document order, so its text is gathered from the very bottom
  // of the nesting.
  EXPECT_EQ(document->FirstElementText("d"), "x");

  // Declared entities are not expanded (the reference stays as written), so nested
  // definitions cannot multiply.
  auto laughs = XmlDocument::Parse(R"(<?xml version="1.0"?>
<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>
<r>&b;</r>)");
  ASSERT_TRUE(laughs) << laughs.ErrorMessage();
  EXPECT_EQ(laughs->FirstElementText("r"), "&b;");
}

TEST(XmlDocument, MovedDocumentKeepsItsContent) {
  auto parsed = XmlDocument::Parse("<a><b>1</b></a>");
  ASSERT_TRUE(parsed);
  // The move hands over the pointer to the tree, so the nodes stay where they are.
  XmlDocument moved = std::move(parsed).Value();
  EXPECT_EQ(moved.FirstElementText("b"), "1");
}

}  // namespace
}  // namespace velmora
