/*
 * Checks a TextList by the text its label shows, since the offset itself is not public. The drag
 * test goes through UiInput instead of calling the handlers, so it also covers the path by way of
 * the TouchArea.
 */
#include "platform/widgets/text_list.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/runtime.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// A chat box with room for three lines (font 20: a line is 24 px; the label is 80 high).
struct ChatRig {
  TestRuntime t;
  TextList* list = nullptr;
  Label* label = nullptr;
  ChatRig() {
    SceneObject* o = t->CreateObject("Chat");
    o->SetLocalPosition({320, 200, 0});
    SceneObject* text = t->CreateObject("Text", o);
    label = text->AddComponent<Label>();
    label->SetSize(400, 80);
    label->SetFontSize(20);
    list = o->AddComponent<TextList>();
    o->AddComponent<TouchArea>()->SetSize(400, 80);
  }
  void AddLines(int from, int to) {
    // The mark-up lets the tests tell lines(), which keeps it, from PlainText, which leaves it
    // out.
    for (int i = from; i <= to; ++i) list->Add("[ffcc00]u" + std::to_string(i) + "[-]: line " + std::to_string(i));
  }
};

TEST(TextList, LineCapDropsTheOldest) {
  ChatRig r;
  r.list->SetMaxLines(4);
  r.AddLines(1, 6);
  ASSERT_EQ(r.list->lines().size(), 4u);
  EXPECT_EQ(r.list->lines().front(), "[ffcc00]u3[-]: line 3");
  EXPECT_EQ(r.label->PlainText(), "u4: line 4\nu5: line 5\nu6: line 6") << "the newest that fit";
  // A lower cap drops lines at once, without waiting for the next Add.
  r.list->SetMaxLines(2);
  EXPECT_EQ(r.list->lines().front(), "[ffcc00]u5[-]: line 5");
  r.list->SetMaxLines(0);
  EXPECT_EQ(r.list->lines().size(), 1u) << "at least one line is kept";
  r.list->Clear();
  EXPECT_EQ(r.label->text(), "");
}

TEST(TextList, ScrollValuePicksTheLinesAndAScrolledViewStays) {
  ChatRig r;
  EXPECT_EQ(r.list->VisibleLineCount(), 3u);
  r.AddLines(1, 7);  // four lines of slack
  EXPECT_FLOAT_EQ(r.list->scroll_value(), 1);
  r.list->SetScrollValue(0);
  EXPECT_EQ(r.label->PlainText(), "u1: line 1\nu2: line 2\nu3: line 3");
  // Seven lines with room for three give a largest offset of 4, so 0.5 means offset 2 and the view
  // ends at u5.
  r.list->SetScrollValue(0.5f);
  EXPECT_EQ(r.label->PlainText(), "u3: line 3\nu4: line 4\nu5: line 5");
  // Add raises the offset from 2 to 3 as the count goes from 7 to 8, so the view still ends at u5.
  r.AddLines(8, 8);
  EXPECT_EQ(r.label->PlainText(), "u3: line 3\nu4: line 4\nu5: line 5") << "scrolled back: no jump";
  // This puts the offset back to 0, where Add leaves it alone and new lines come into view.
  r.list->SetScrollValue(1);
  r.AddLines(9, 9);
  EXPECT_EQ(r.label->PlainText(), "u7: line 7\nu8: line 8\nu9: line 9") << "at the bottom it follows";
  r.list->SetScrollValue(-3);
  EXPECT_FLOAT_EQ(r.list->scroll_value(), 0);
}

TEST(TextList, DraggingDownBringsOlderLines) {
  ChatRig r;
  r.AddLines(1, 6);
  UiInput::Current().Drag({320, 220}, {320, 160}, 6);  // 60 px down = two whole lines and a half
  EXPECT_EQ(r.label->PlainText(), "u2: line 2\nu3: line 3\nu4: line 4");
}

}  // namespace
}  // namespace velmora
