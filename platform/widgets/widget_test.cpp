/*
 * Checks the values that widgets, panels, labels, sprites and texture views compute from their
 * settings and their place in the object tree. Each test builds a small tree in its own
 * TestRuntime, sets sizes, pivots, scales or text, and compares the result with numbers that can
 * be worked out by hand. Label extents are tested with the built-in character estimate and also
 * with a TextMeasure installed as a service.
 */
#include "platform/widgets/widget.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/text_measure.h"
#include "platform/widgets/touch_area.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(PanelOpacity, MultipliesThroughNestedPanels) {
  struct Case {
    float outer, inner, widget_alpha, want;
  };
  for (const Case& c : {Case{1, 1, 1, 1}, Case{0.5f, 1, 1, 0.5f}, Case{0.5f, 0.5f, 1, 0.25f},
                        Case{0.5f, 0.5f, 0.5f, 0.125f}, Case{0, 1, 1, 0}}) {
    TestRuntime t;
    SceneObject* screen = t->CreateObject("Screen");
    SceneObject* popup = t->CreateObject("Popup", screen);
    SceneObject* holder = t->CreateObject("Holder", popup);  // no panel: skipped over
    SceneObject* text = t->CreateObject("Text", holder);
    screen->AddComponent<Panel>()->SetOpacity(c.outer);
    popup->AddComponent<Panel>()->SetOpacity(c.inner);
    auto* label = text->AddComponent<Label>();
    label->SetAlpha(c.widget_alpha);
    EXPECT_FLOAT_EQ(label->FinalAlpha(), c.want) << c.outer << " " << c.inner << " " << c.widget_alpha;
    // The nearest panel is the owner, although the opacity of Screen further up counts in the
    // alpha as well.
    EXPECT_EQ(label->OwningPanel(), popup->GetComponent<Panel>());
  }
}

TEST(PanelOpacity, PanelAddedAtRunTimeAppliesAtOnce) {
  TestRuntime t;
  SceneObject* root = t->CreateObject("Root");
  auto* sprite = t->CreateObject("Icon", root)->AddComponent<Sprite>();
  EXPECT_FLOAT_EQ(sprite->FinalAlpha(), 1);
  EXPECT_EQ(sprite->OwningPanel(), nullptr);
  // The sprite is not told about the new panel; FinalAlpha looks up the parents on each call and
  // so finds it.
  root->GetOrAddComponent<Panel>()->SetOpacity(0.3f);
  EXPECT_FLOAT_EQ(sprite->FinalAlpha(), 0.3f);
  EXPECT_EQ(root->GetOrAddComponent<Panel>(), root->GetComponent<Panel>()) << "no second panel";
}

TEST(WidgetGeometry, RectFollowsPivotPositionAndScale) {
  TestRuntime t;
  SceneObject* parent = t->CreateObject("Parent");
  parent->SetLocalPosition({100, 200, 0});
  parent->SetLocalScale({2, 2, 1});
  SceneObject* o = t->CreateObject("W", parent);
  o->SetLocalPosition({10, 0, 0});
  auto* w = o->AddComponent<Sprite>();
  w->SetSize(40, 20);
  w->SetPivot({0, 1});  // top-left
  // The pivot lands at (100 + 2 * 10, 200) = (120, 200) and the size doubles to 80 by 40. A
  // top-left pivot puts the box below that point, so y runs from 160 to 200.
  EXPECT_EQ(w->WorldRect(), (Rect{120, 160, 80, 40}));
  Vec3 corners[4];
  w->WorldCorners(corners);
  EXPECT_EQ(corners[0], (Vec3{120, 160, 0}));
  EXPECT_EQ(corners[1], (Vec3{120, 200, 0}));
  EXPECT_EQ(corners[2], (Vec3{200, 200, 0}));
  EXPECT_EQ(corners[3], (Vec3{200, 160, 0}));
}

TEST(PanelClip, LocalClipFollowsItsObject) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("View");
  auto* panel = o->AddComponent<Panel>();
  EXPECT_FALSE(panel->HasClip());
  panel->SetLocalClip({-50, -100, 100, 200});
  // Moved after the clip was set, to show that the clip is resolved when read: -50 + 300 = 250 and
  // -100 + 400 = 300.
  o->SetLocalPosition({300, 400, 0});
  EXPECT_EQ(panel->clip(), (Rect{250, 300, 100, 200}));
  panel->SetClip({0, 0, 10, 10});  // world clip stays put
  o->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(panel->clip(), (Rect{0, 0, 10, 10}));
  Vec3 corners[4];
  panel->ClipCorners(corners);
  EXPECT_EQ(corners[2], (Vec3{10, 10, 0}));
}

TEST(WidgetBounds, UnitesActiveWidgetsOfASubtree) {
  TestRuntime t;
  SceneObject* root = t->CreateObject("Root");
  // With no widgets in the subtree, the result is an empty rectangle at the root's position, here
  // the origin.
  EXPECT_EQ(WidgetBounds(*root), (Rect{0, 0, 0, 0}));
  auto* a = t->CreateObject("A", root)->AddComponent<Sprite>();
  a->SetSize(10, 10);  // -5..5
  SceneObject* b = t->CreateObject("B", root);
  b->SetLocalPosition({100, 0, 0});
  b->AddComponent<Sprite>()->SetSize(20, 40);  // 90..110, -20..20
  // Left is -5 from A and right is 110 from B, so the width is 115. B alone sets the height, -20
  // to 20.
  EXPECT_EQ(WidgetBounds(*root), (Rect{-5, -20, 115, 40}));
  b->SetActive(false);
  EXPECT_EQ(WidgetBounds(*root), (Rect{-5, -5, 10, 10}));
  (void)a;
}

TEST(Label, ExtentIsCharactersTimesFontSize) {
  TestRuntime t;
  auto* label = t->CreateObject("L")->AddComponent<Label>();
  label->SetFontSize(20);
  struct Case {
    const char* text;
    float width, lines;
  };
  // The columns are characters in the widest line and number of lines. A trailing newline opens
  // one more, empty line, hence 3 for the two written lines; colour tags add nothing to the width.
  for (const Case& c : {Case{"", 0, 0}, Case{"abcd", 4, 1}, Case{"[ff0000]ab[-]", 2, 1}, Case{"ab\nabcdef\n", 6, 3},
                        // precomposed and combining Vietnamese: the mark takes no room
                        Case{"Mậu", 3, 1}, Case{"a\xCC\x80" "b", 2, 1}}) {
    label->SetText(c.text);
    Vec2 e = label->TextExtent();
    EXPECT_FLOAT_EQ(e.x, c.width * 20 * Label::kAdvance) << c.text;
    EXPECT_FLOAT_EQ(e.y, c.lines * 20 * Label::kLineHeight) << c.text;
  }
  // With markup off the brackets are ordinary text, so the tag counts as three characters.
  label->SetMarkupEnabled(false);
  label->SetText("[b]");
  EXPECT_FLOAT_EQ(label->TextExtent().x, 3 * 20 * Label::kAdvance);
  EXPECT_EQ(label->PlainText(), "[b]");
}

TEST(Label, RunsUseTheLabelColourOutsideTags) {
  TestRuntime t;
  auto* label = t->CreateObject("L")->AddComponent<Label>();
  // The run below reports alpha 1 and not 0.5. Since FinalAlpha already carries the label's alpha,
  // putting it in the run too would apply it twice.
  label->SetColor({0, 0, 1, 0.5f});
  label->SetText("a[ff0000]b");
  std::vector<TextRun> runs = label->Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color, (Color{0, 0, 1, 1})) << "alpha comes in through FinalAlpha";
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  label->SetFont("KhmerOS");
  EXPECT_EQ(label->font(), "KhmerOS");
}

TEST(Label, FitTouchAreaToTextAddsAndPlacesTheArea) {
  TestRuntime t;
  SceneObject* o = t->CreateObject("Link");
  o->SetLocalPosition({100, 100, 0});
  auto* label = o->AddComponent<Label>();
  label->SetSize(400, 50);  // the box is wider than the text
  label->SetPivot({0, 0.5f});  // left-aligned
  label->SetFontSize(20);
  label->SetText("[b]Register[/b]");  // 8 characters -> 80 x 24
  // The text runs from x = 100 to 180 and, centred on y = 100, from 88 to 112. A padding of 2 on
  // each side gives 98, 86 and a size of 84 by 28.
  TouchArea* area = label->FitTouchAreaToText(2);
  ASSERT_EQ(area, o->GetComponent<TouchArea>());
  EXPECT_EQ(area->WorldRect(), (Rect{98, 86, 84, 28}));
  EXPECT_TRUE(area->HitTest({150, 100}));
  EXPECT_FALSE(area->HitTest({300, 100})) << "beyond the text, inside the label box";
}

// A measure with widths a test can add up: 10 a byte, 12 bold; lines 30 high.
class BlockMeasure : public TextMeasure {
 public:
  // The font name and size are ignored, so the expected sums depend only on the byte count and on
  // bold.
  Vec2 Measure(std::string_view line, const std::string&, int, bool bold) const override {
    return {static_cast<float>(line.size()) * (bold ? 12.f : 10.f), 30};
  }
};

TEST(Label, AnInstalledMeasureSizesTheTextRunByRunAndTheTouchAreaFollows) {
  TestRuntime t;
  t->SetService<TextMeasure>(std::make_shared<BlockMeasure>());
  SceneObject* o = t->CreateObject("Link");
  o->SetLocalPosition({100, 100, 0});
  o->SetLocalScale({2, 2, 1});
  auto* label = o->AddComponent<Label>();
  label->SetPivot({0, 0.5f});
  label->SetText("ab[b]cd[/b]\n[ff0000]x[-]");
  // The first line is 20 for the plain run plus 24 for the bold one, 44 in all, and wins over the
  // second line's 10. Two lines make 60 high.
  EXPECT_EQ(label->TextExtent(), (Vec2{2 * 10 + 2 * 12, 2 * 30}));
  // The scale of 2 turns 44 by 60 into 88 by 120. The pivot is at the left edge, halfway up, so y
  // starts at 100 - 60 = 40.
  EXPECT_EQ(label->WorldTextRect(), (Rect{100, 40, 88, 120})) << "scaled by the chain, placed by the pivot";
  TouchArea* area = label->FitTouchAreaToText();
  EXPECT_EQ(area->WorldRect(), label->WorldTextRect());
  label->SetText("");
  // Empty text has no lines, so the height is 0 as well and not the 30 of a single line.
  EXPECT_EQ(label->TextExtent(), (Vec2{0, 0}));
}

TEST(Sprite, PixelPerfectComesFromTheResourceIndex) {
  TestRuntime t;
  // The path registered here has to equal what ResourcePath builds from the atlas and sprite
  // names, or the size lookup finds nothing.
  t->Assets().AddSprite({"Cards/2H", "Cards", "2H", 64, 90});
  auto* sprite = t->CreateObject("Card")->AddComponent<Sprite>();
  sprite->SetAtlas("Cards");
  sprite->SetSpriteName("2H");
  EXPECT_EQ(sprite->ResourcePath(), "Cards/2H");
  EXPECT_TRUE(sprite->MakePixelPerfect());
  EXPECT_EQ(sprite->width(), 64);
  EXPECT_EQ(sprite->height(), 90);

  sprite->SetSpriteName("missing");
  EXPECT_FALSE(sprite->MakePixelPerfect());
  EXPECT_EQ(sprite->width(), 64) << "a missing sprite keeps the size";
  EXPECT_EQ(Sprite::ResourcePath("", "Logo"), "Logo");
}

TEST(Sprite, FillAmountIsClamped) {
  TestRuntime t;
  auto* sprite = t->CreateObject("Bar")->AddComponent<Sprite>();
  sprite->SetFillDirection(FillDirection::Radial360);
  // NaN needs a case of its own because every ordering comparison with it is false, so a plain
  // clamp can let it through.
  for (auto [in, want] : {std::pair{0.25f, 0.25f}, {-1.f, 0.f}, {3.f, 1.f}, {std::nanf(""), 0.f}}) {
    sprite->SetFillAmount(in);
    EXPECT_FLOAT_EQ(sprite->fill_amount(), want) << in;
  }
}

TEST(TextureView, HoldsAGivenOrRegisteredTexture) {
  TestRuntime t;
  auto avatar = std::make_shared<TextureAsset>(TextureAsset{"avatar", 48, 32, 3, std::vector<uint8_t>(48 * 32 * 3)});
  t->Assets().AddTexture("Avatars/me", avatar);
  auto* view = t->CreateObject("Avatar")->AddComponent<TextureView>();
  // With no texture held there is no size to take, so the call reports false.
  EXPECT_FALSE(view->MakePixelPerfect());
  view->SetTexture(avatar);
  EXPECT_TRUE(view->MakePixelPerfect());
  EXPECT_EQ(view->width(), 48);
  // A failed lookup clears the texture set before it, so the view does not go on showing the old
  // image.
  EXPECT_FALSE(view->SetTexturePath("Avatars/none"));
  EXPECT_EQ(view->texture(), nullptr);
  EXPECT_TRUE(view->SetTexturePath("Avatars/me"));
  // This compares pointers: the view holds the very object that was registered, not a copy of it.
  EXPECT_EQ(view->texture(), avatar);
}

}  // namespace
}  // namespace velmora
