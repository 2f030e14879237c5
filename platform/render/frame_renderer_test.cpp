/*
 * Draws small scenes off screen and checks the pixels that come out, so what is tested is the
 * visible result rather than the renderer's inner steps. In most tests the fixture builds a tree
 * in a test runtime, draws it at 640 x 960, and reads colours back by world point or as the count
 * and bounding box of pixels matching a colour test. Tests that change input or canvas state step
 * the runtime before they draw, and loops over cases destroy their object so that the next case
 * starts clean. Three checks stand apart from this: the view mapping, the painter's opaque copy
 * against its blend, and partial redraws against whole ones.
 */
#include "platform/render/frame_renderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/render/card_art.h"
#include "platform/render/font_library.h"
#include "platform/render/painter.h"
#include "platform/render/screenshot.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

// Frames drawn at the screen's own size (one pixel a world unit), read back by world point.
class Frame {
 public:
  explicit Frame(SurfacePtr surface) : s_(std::move(surface)) {}
  SDL_Surface* get() const { return s_.get(); }
  // The pitch is in bytes and is divided by four, so the surface must have 32 bits a pixel; other
  // formats have to be converted first. The mask drops the top byte, so alpha or padding never
  // affects a comparison.
  uint32_t AtPixel(int x, int y) const {
    return static_cast<const uint32_t*>(s_->pixels)[y * (s_->pitch / 4) + x] & 0xFFFFFFu;
  }
  // World y grows upwards.
  uint32_t At(float x, float y) const {
    // Surface rows run downwards, hence the flip: on a 960-pixel frame world y 0 reads row 959 and
    // y 480 reads row 479. Fractions are cut off, and nothing checks the range, so the point must
    // lie on the frame.
    return AtPixel(static_cast<int>(x), s_->h - 1 - static_cast<int>(y));
  }
  // Pixels for which `pick` holds, and their bounding box in world units.
  int Count(const std::function<bool(uint32_t)>& pick, Rect* box = nullptr) const {
    // The bounds start inverted, the minimums at the far edges and the maximums at -1, so the
    // first matching pixel sets all four.
    int n = 0, x0 = s_->w, y0 = s_->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s_->h; ++y) {
      for (int x = 0; x < s_->w; ++x) {
        if (!pick(AtPixel(x, y))) continue;
        ++n;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    // With no match the caller's box keeps its old value, so a caller should check the count
    // before relying on it. The largest row becomes the lower world edge, and the sizes add one
    // because both end pixels belong to the box.
    if (box != nullptr && n > 0) {
      *box = {static_cast<float>(x0), static_cast<float>(s_->h - 1 - y1), static_cast<float>(x1 - x0 + 1),
              static_cast<float>(y1 - y0 + 1)};
    }
    return n;
  }

 private:
  SurfacePtr s_;
};

// Takes a colour in the 0xRRGGBB form that AtPixel returns. The wide thresholds let shaded or
// blended edge pixels of a red shape count as well.
bool Reddish(uint32_t p) { return ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80; }

// The fixture shared by the drawing tests: one runtime, one renderer, and the system's fonts when
// some are found.
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    // Without system fonts the pointer stays null, which the renderer accepts; tests that depend
    // on real glyphs skip themselves in that case.
    if (auto files = FindSystemFonts()) fonts = FontLibrary::Open(*files);
    renderer = std::make_unique<FrameRenderer>(t.rt(), fonts);
  }
  Frame Draw() { return Frame(RenderOffscreen(*renderer, FrameRenderer::kScreenWidth, FrameRenderer::kScreenHeight)); }
  // The name serves as both the object's name and the sprite's name, so it also decides which
  // caption, card or texture is looked up. The position is the sprite's centre.
  Sprite* AddSprite(const std::string& name, Vec3 at, int w, int h, Color c, SceneObject* parent = nullptr) {
    SceneObject* o = t->CreateObject(name, parent);
    o->SetPosition(at);
    Sprite* s = o->AddComponent<Sprite>();
    s->SetSpriteName(name);
    s->SetSize(w, h);
    s->SetColor(c);
    return s;
  }
  // Samples the bottom-left corner of a fresh draw, so it gives the background only while nothing
  // in the scene covers that corner.
  uint32_t Background() { return Draw().At(1, 1); }

  // The order of these members matters: they are destroyed in reverse, so the renderer goes before
  // the runtime it holds a reference to.
  TestRuntime t;
  std::shared_ptr<FontLibrary> fonts;
  std::unique_ptr<FrameRenderer> renderer;
};

TEST(ViewFit, MapsTargetPixelsToScreenUnitsWithTheAspectKept) {
  struct Case {
    int w, h;
    Vec2 pixel, world;
  };
  // For a 960 x 640 target the scale is min(960/640, 640/960) = 2/3, so the screen is 426.67
  // pixels wide and its left edge is at 266.67, which is 480 - 640/3. The bottom of the target, y
  // 640, is world y 0.
  for (const Case& c : {Case{640, 960, {0, 0}, {0, 960}}, Case{640, 960, {320, 960}, {320, 0}},
                        // the default frame: the portrait screen two thirds high, centred
                        Case{960, 640, {480, 320}, {320, 480}}, Case{960, 640, {480 - 640.f / 3, 640}, {0, 0}},
                        Case{1280, 1920, {0, 0}, {0, 960}}}) {
    ViewFit fit = ViewFit::For(c.w, c.h);
    Vec2 world = fit.TargetToWorld(c.pixel.x, c.pixel.y);
    EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.w << "x" << c.h;
    // The way back must undo the way there, so each case checks both directions with one pair of
    // points.
    Vec2 back = fit.WorldToTarget(world);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
  }
}

// A picture without its file shows the caption its name is given, fitted into its box, in
// light words on a dark box and dark ones on a light box; a name without a caption shows
// no words at all once captions are given.
TEST_F(RenderTest, APictureWithoutItsFileShowsItsCaptionInsideItsBox) {
  if (!fonts) GTEST_SKIP() << "no fonts installed";
  renderer->SetCaptions([](const std::string& name) {
    if (name == "BtnMail") return std::string("Hộp thư");
    if (name == "BtnLong") return std::string("Đăng nhập chế độ khách rồi vào chơi ngay");
    if (name == "Pale") return std::string("Sáng");
    return std::string();
  });
  struct Case {
    const char* name;
    Color tint;
    bool words;
  };
  const uint32_t background = Background();
  for (const Case& c : {Case{"BtnMail", Color::White(), true}, Case{"BtnLong", Color::White(), true},
                        Case{"Pale", Color{0.95f, 0.95f, 0.8f, 1}, true}, Case{"Plain", Color::White(), false}}) {
    Sprite* sprite = AddSprite(c.name, {320, 480, 0}, 120, 60, c.tint);
    const Frame frame = Draw();
    // The 120 x 60 box centred on (320, 480) spans x 260 to 380 and y 450 to 510. This point is
    // two units above its bottom edge, inside the outline.
    const uint32_t fill = frame.At(322, 452);  // a corner of the box, where no word reaches
    Rect inked{};
    // Ink is whatever is neither fill nor background, so it takes in the outline as well as the
    // words. The outline is at most 2 * (120 + 60) = 360 pixels; words must add more than 40 to
    // that.
    const int ink = frame.Count([&](uint32_t p) { return p != fill && p != background; }, &inked);
    if (!c.words) {
      // Only the box's outline differs from its fill.
      EXPECT_LE(ink, 2 * (120 + 60)) << c.name;
    } else {
      EXPECT_GT(ink, 2 * (120 + 60) + 40) << c.name;
      // The green channel alone serves as the measure of light and dark here.
      const int word = frame.Count([&](uint32_t p) { return ((p >> 8) & 0xFF) > 200; });
      const int dark = frame.Count([&](uint32_t p) { return ((p >> 8) & 0xFF) < 60; });
      EXPECT_GT(c.tint == Color::White() ? word : dark, 10) << c.name << ": words that stand out from the box";
    }
    // The inked area may pass the box by one unit on each side, for rounding at the edges.
    EXPECT_GE(inked.x, 260 - 1);
    EXPECT_LE(inked.x + inked.width, 380 + 1) << c.name;
    EXPECT_GE(inked.y, 450 - 1);
    EXPECT_LE(inked.y + inked.height, 510 + 1) << c.name;
    // The next case uses the same place and counts pixels over the whole frame, so this sprite has
    // to be gone by then.
    t->DestroyNow(&sprite->Object());
  }
  // A picture with a label of its own shows the label's words alone, not the caption too:
  // drawn the same as a picture that has no caption.
  {
    const Color tint{0.3f, 0.3f, 0.5f, 1};
    Sprite* sprite = AddSprite("BtnMail", {320, 480, 0}, 120, 60, tint);
    auto* label = t->CreateObject("Label", &sprite->Object())->AddComponent<Label>();
    label->SetDepth(1);
    label->SetText("Mở");
    const Frame captioned = Draw();
    // The lookup gives this name no caption. As the two frames must match exactly, the new name
    // must not alter the box's colour either.
    sprite->SetSpriteName("Plain");
    const Frame plain = Draw();
    int differ = 0;
    for (int y = 450; y < 510; ++y) {
      for (int x = 260; x < 380; ++x) differ += captioned.At(x, y) != plain.At(x, y);
    }
    EXPECT_EQ(differ, 0) << "a caption was drawn under the label's words";
    t->DestroyNow(&sprite->Object());
  }
  // The long caption breaks into lines that each fit.
  const CaptionFit fit = FitCaption(*fonts, "Đăng nhập chế độ khách rồi vào chơi ngay", 120, 60, 24);
  EXPECT_TRUE(fit.fits);
  EXPECT_GT(fit.lines.size(), 1u);
  // Eight pixels is the size fallen back on when nothing fits, so ten or more shows that wrapping
  // found a real fit.
  EXPECT_GE(fit.size, 10);
}

TEST_F(RenderTest, DepthOrdersSpritesAndAPanelsDepthOutranksItsWidgets) {
  const uint32_t background = Background();
  // Tree order says "late" is on top; depth says "high".
  AddSprite("high", {200, 200, 0}, 100, 100, {1, 0, 0, 1})->SetDepth(5);
  // Red covers x 150 to 250 and blue 170 to 270. At 210 they overlap and depth decides; at 260
  // there is only blue.
  AddSprite("late", {220, 200, 0}, 100, 100, {0, 0, 1, 1})->SetDepth(1);
  SceneObject* popup = t->CreateObject("Popup");
  popup->AddComponent<Panel>()->SetDepth(2);
  AddSprite("popup", {400, 200, 0}, 100, 100, {0, 1, 0, 1}, popup)->SetDepth(0);
  // This sprite has no panel above it and overlaps the popup's between x 350 and 430. The popup's
  // sprite has depth 0, so it can win at 410 only through its panel's depth of 2.
  AddSprite("busy", {380, 200, 0}, 100, 100, {1, 0, 0, 1})->SetDepth(900);
  Frame f = Draw();
  EXPECT_TRUE(Reddish(f.At(210, 200))) << std::hex << f.At(210, 200);
  EXPECT_FALSE(Reddish(f.At(260, 200))) << "past the red box the blue one shows";
  EXPECT_GT(f.At(410, 200) >> 8 & 0xFF, 0x50u) << "the popup's panel is above depth 900";
  EXPECT_EQ(f.At(100, 100), background);
}

TEST_F(RenderTest, PanelsFadeAndClipWhatIsBelowThem) {
  const uint32_t background = Background();
  SceneObject* view = t->CreateObject("View");
  view->SetPosition({320, 480, 0});
  Panel* panel = view->AddComponent<Panel>();
  panel->SetClip({270, 430, 100, 100});
  SceneObject* content = t->CreateObject("Content", view);
  // The row hangs two levels below the panel, so the clip must reach deeper descendants. It spans
  // x 120 to 520 against a clip from 270 to 370, which puts the points at 260 and 400 on the row
  // but outside the clip.
  AddSprite("row", {320, 480, 0}, 400, 40, {1, 0, 0, 1}, content);
  Frame clipped = Draw();
  EXPECT_TRUE(Reddish(clipped.At(300, 480)));
  EXPECT_EQ(clipped.At(260, 480), background) << "left of the clip";
  EXPECT_EQ(clipped.At(400, 480), background) << "right of the clip";

  panel->SetOpacity(0.5f);
  // At half opacity the red channel must lie strictly between the background's and the full
  // sprite's, which shows a blend rather than a sprite dropped or left solid.
  const uint32_t half = Draw().At(300, 480);
  const uint32_t full_red = clipped.At(300, 480) >> 16 & 0xFF;
  EXPECT_LT(half >> 16 & 0xFF, full_red);
  EXPECT_GT(half >> 16 & 0xFF, background >> 16 & 0xFF);
}

TEST_F(RenderTest, FillAmountsShowTheirShareOfTheSprite) {
  struct Case {
    FillDirection direction;
    bool inverted;
    float amount;
    Vec2 shown, hidden;  // offsets from the centre of a 100 x 100 sprite
  };
  // Offsets are from the centre, y up. Vertical 0.3 fills the lowest 30 of 100 units, so -40 is
  // shown and the centre is not. A quarter of the full circle starts at the top and runs clockwise
  // into the upper right; inverted, it runs into the upper left.
  for (const Case& c : {Case{FillDirection::Horizontal, false, 0.5f, {-25, 0}, {25, 0}},
                        Case{FillDirection::Horizontal, true, 0.5f, {25, 0}, {-25, 0}},
                        Case{FillDirection::Vertical, false, 0.3f, {0, -40}, {0, 0}},
                        Case{FillDirection::Radial360, false, 0.25f, {20, 20}, {-20, 20}},
                        Case{FillDirection::Radial360, true, 0.25f, {-20, 20}, {20, 20}},
                        Case{FillDirection::Radial180, false, 0.5f, {-20, -10}, {20, -10}}}) {
    // No size is set, so the offsets rely on the sprite's default size.
    Sprite* s = t->CreateObject("Bar")->AddComponent<Sprite>();
    s->Object().SetPosition({320, 480, 0});
    s->SetColor({1, 0, 0, 1});
    s->SetFillDirection(c.direction);
    s->SetFillInverted(c.inverted);
    s->SetFillAmount(c.amount);
    Frame f = Draw();
    EXPECT_TRUE(Reddish(f.At(320 + c.shown.x, 480 + c.shown.y))) << static_cast<int>(c.direction) << c.inverted;
    EXPECT_FALSE(Reddish(f.At(320 + c.hidden.x, 480 + c.hidden.y))) << static_cast<int>(c.direction) << c.inverted;
    t->DestroyNow(&s->Object());
  }
}

TEST_F(RenderTest, CardsShowRankAndSuitAndBacksAPattern) {
  struct Case {
    const char* path;
    std::optional<CardFace> face;
  };
  // The valid numbers run in fours, one rank at a time: 39 gives (39 - 1) / 4 + 1 = 10 with
  // remainder 2, diamonds, and 52 gives rank 13 with remainder 3, hearts. Numbers outside 1 to 52,
  // trailing characters and other folders give no face.
  for (const Case& c : {Case{"Deck/NewDeck/1", CardFace{1, CardSuit::Spades}},
                        Case{"Deck/NewDeck/52", CardFace{13, CardSuit::Hearts}},
                        Case{"Deck/NewDeck/39", CardFace{10, CardSuit::Diamonds}}, Case{"Deck/NewDeck/0", {}},
                        Case{"Deck/NewDeck/53", {}}, Case{"Deck/NewDeck/7x", {}}, Case{"Cards/2H", {}}}) {
    EXPECT_EQ(CardFaceOf(c.path), c.face) << c.path;
  }
  Sprite* heart = AddSprite("52", {200, 480, 0}, 80, 110, Color::White());
  // Atlas and sprite name together make the path "Deck/NewDeck/52", so this sprite is drawn as the
  // king of hearts although no texture was added for it.
  heart->SetAtlas("Deck/NewDeck");
  Sprite* back = AddSprite("back", {400, 480, 0}, 80, 110, Color::White());
  back->SetAtlas("Deck");
  Frame f = Draw();
  Rect red_box;
  EXPECT_GT(f.Count(Reddish, &red_box), 200) << "the heart and the K are red";
  EXPECT_GE(red_box.x, 160);
  EXPECT_LE(red_box.x + red_box.width, 240) << "inside the card";
  auto blue = [](uint32_t p) { return (p & 0xFF) > 120 && (p >> 16 & 0xFF) < 100; };
  Rect blue_box;
  EXPECT_GT(f.Count(blue, &blue_box), 2000);
  EXPECT_GE(blue_box.x, 360);
  // Two points five units apart on a diagonal must differ, which a back of one flat colour would
  // not give.
  EXPECT_NE(f.At(390, 480), f.At(390 + 5, 480 + 5)) << "the back has a lattice";
}

// Cards drawn untinted are copied rather than blended: the copy must land as the blit does,
// across every edge of the target and of the clip, and only opaque pictures may take it.
TEST(Painter, CopyingAnOpaquePictureDrawsWhatBlendingItDoes) {
  auto surface = [](int w, int h) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); };
  SurfacePtr card = surface(30, 40);
  {
    // The inner scope ends this painter before the card is read as a source.
    Painter p(card.get());
    DrawCardFace(p, {0, 0, 30, 40}, CardFace{12, CardSuit::Hearts}, {255, 255, 255, 255}, nullptr);
  }
  ASSERT_TRUE(IsOpaque(card.get()));
  const SDL_Rect clips[] = {{0, 0, 100, 80}, {20, 10, 35, 25}};
  // On the 100 x 80 target the 30 x 40 card lies in turn fully inside, over the top-left corner,
  // over the bottom-right corner, wholly left of it, wholly below it, and across the bottom edge
  // of the smaller clip.
  const SDL_Point places[] = {{10, 10}, {-12, -7}, {85, 60}, {-40, 5}, {40, 100}, {25, 12}};
  for (const SDL_Rect& clip : clips) {
    for (const SDL_Point& at : places) {
      SurfacePtr copied = surface(100, 80), blended = surface(100, 80);
      Painter a(copied.get()), b(blended.get());
      for (Painter* p : {&a, &b}) {
        // The fill comes before the clip, so both targets start out the same everywhere and a
        // stray write outside the clip shows up in the comparison.
        p->Fill({10, 90, 30, 255});
        p->SetClip(clip);
      }
      a.CopyOpaque(card.get(), at.x, at.y);
      b.Blit(card.get(), nullptr, {at.x, at.y, 30, 40}, {255, 255, 255, 255});
      // Compares every byte, alpha included, so the copy must leave the same alpha as the blend
      // and not just the same visible colour.
      EXPECT_EQ(std::memcmp(copied->pixels, blended->pixels, static_cast<size_t>(copied->pitch) * copied->h), 0)
          << "at " << at.x << "," << at.y << " clip " << clip.x << "," << clip.y;
    }
  }
  // Rows are 30 pixels long, so index 31 is the second pixel of the second row. The mask cuts its
  // alpha from 255 to 128, and that single pixel must be enough to rule out copying.
  static_cast<uint32_t*>(card->pixels)[31] &= 0x80FFFFFFu;  // one pixel half see-through
  EXPECT_FALSE(IsOpaque(card.get()));
}

TEST_F(RenderTest, LabelsDrawTheirRunsInsideTheRectangleTheirTouchAreaFits) {
  if (!fonts) GTEST_SKIP() << "no fonts installed";
  // Labels now measure with the same fonts the renderer draws with; otherwise the fitted area and
  // the drawn text could not be expected to agree.
  t->SetService<TextMeasure>(fonts);
  SceneObject* o = t->CreateObject("Link");
  o->SetPosition({100, 500, 0});
  Label* label = o->AddComponent<Label>();
  // The pivot puts the text's left edge at x 100 and centres it vertically on y 500.
  label->SetPivot({0, 0.5f});
  label->SetFontSize(30);
  label->SetColor({1, 0, 0, 1});
  // The Khmer word comes last and is green, so the red box marks where the text starts and the
  // green box where it ends.
  label->SetText("Đăng [b]nhập[/b] [00ff00]ខ្មែរ[-]");
  TouchArea* area = label->FitTouchAreaToText();
  Frame f = Draw();
  Rect red, green;
  // Asserted rather than expected, because the boxes used below are filled in only when pixels
  // were found.
  ASSERT_GT(f.Count(Reddish, &red), 100);
  ASSERT_GT(f.Count([](uint32_t p) { return (p >> 8 & 0xFF) > 180 && (p >> 16 & 0xFF) < 80; }, &green), 50)
      << "the Khmer word is drawn, in its own colour";
  const Rect fitted = area->WorldRect();
  for (const Rect& r : {red, green}) {
    EXPECT_GE(r.x, fitted.x - 1);
    EXPECT_LE(r.x + r.width, fitted.x + fitted.width + 1);
    EXPECT_GE(r.y, fitted.y - 1);
    EXPECT_LE(r.y + r.height, fitted.y + fitted.height + 1);
  }
  EXPECT_LT(red.x - fitted.x, 6) << "the text starts where its area does";
  EXPECT_GT(green.x + green.width, fitted.x + fitted.width - 12) << "and ends where it ends";

  // Bold mark-up is drawn, and measured, wider.
  EXPECT_GT(fonts->Measure("nhập", "", 30, true).x, fonts->Measure("nhập", "", 30, false).x);
  std::vector<FontLibrary::Piece> pieces = fonts->Pieces("Đăng ខ្មែរ", "", 30, false);
  ASSERT_EQ(pieces.size(), 2u) << "the Khmer word takes the Khmer face";
  // The space between the words stays with the first piece, so the second holds the Khmer text
  // alone.
  EXPECT_EQ(pieces[1].text, "ខ្មែរ");
}

TEST_F(RenderTest, AFocusedInputFieldShowsACaretAfterItsText) {
  if (!fonts) GTEST_SKIP() << "no fonts installed";
  SceneObject* o = t->CreateObject("Name");
  o->SetPosition({100, 500, 0});
  InputField* field = o->AddComponent<InputField>();
  Label* label = t->CreateObject("Label", o)->AddComponent<Label>();
  label->SetPivot({0, 0.5f});
  label->SetColor({1, 0, 0, 1});
  field->SetLabel(label);
  field->SetText("Lan");
  t.Step();
  Rect plain;
  ASSERT_GT(Draw().Count(Reddish, &plain), 20);
  field->Focus();
  t.Step();
  Rect focused;
  // The caret is found as reddish pixels, so it must be drawn in the label's colour. The right
  // edge has to move by more than 1 and less than 8 units, which places the caret just after the
  // text.
  Draw().Count(Reddish, &focused);
  EXPECT_GT(focused.x + focused.width, plain.x + plain.width + 1) << "a caret beyond the text";
  EXPECT_LT(focused.x + focused.width, plain.x + plain.width + 8);
}

TEST_F(RenderTest, CanvasImagesAndOtherTargetFormatsDrawTheSame) {
  SceneObject* root = t->CreateObject("Canvas");
  root->AddComponent<canvas::Canvas>();
  SceneObject* box = t->CreateObject("Box", root);
  auto* area = box->AddComponent<canvas::RectArea>();
  area->SetSize({100, 60});
  // The offset is from the canvas centre: the middle is at 320 - 150 = 170, and with a width of
  // 100 the left edge falls at 120.
  area->SetAnchorOffset({-150, 0});
  auto* image = box->AddComponent<canvas::Image>();
  image->SetColor({1, 0, 0, 1});
  t.Step();
  Frame f = Draw();
  Rect red;
  ASSERT_GT(f.Count(Reddish, &red), 3000);
  EXPECT_NEAR(red.x, 320 - 150 - 50, 1);
  EXPECT_NEAR(red.width, 100, 1);
  EXPECT_NEAR(red.y, 480 - 30, 1);

  SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 24, SDL_PIXELFORMAT_RGB24));
  renderer->Render(rgb.get());
  // Frame reads 32-bit pixels only, so the 24-bit result is converted before counting.
  SurfacePtr back(SDL_ConvertSurfaceFormat(rgb.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  EXPECT_EQ(Frame(std::move(back)).Count(Reddish), f.Count(Reddish));
}

TEST_F(RenderTest, PicturesAreScaledOverTheirRectangleAndSpritesUseTheirTexture) {
  // Two by two: red, green over blue, white (rows from the top).
  auto picture = std::make_shared<TextureAsset>();
  picture->width = 2;
  picture->height = 2;
  // Four bytes a pixel in the order red, green, blue, alpha.
  picture->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  TextureView* view = t->CreateObject("Avatar")->AddComponent<TextureView>();
  view->Object().SetPosition({200, 480, 0});
  view->SetTexture(picture);
  view->SetSize(100, 100);
  // The view is handed its texture directly, while the sprite has to find it under its atlas and
  // name, "Table/felt".
  t->Assets().AddTexture("Table/felt", picture);
  Sprite* felt = AddSprite("felt", {450, 480, 0}, 100, 100, Color::White());
  felt->SetAtlas("Table");
  Frame f = Draw();
  for (float x : {200.f, 450.f}) {
    // Each texel covers a 50 x 50 quarter, so 25 units from the centre is the middle of one. The
    // colours must be exact there, whatever the scaling does near the seams.
    EXPECT_EQ(f.At(x - 25, 480 + 25), 0xFF0000u) << x;
    EXPECT_EQ(f.At(x + 25, 480 + 25), 0x00FF00u) << x;
    EXPECT_EQ(f.At(x - 25, 480 - 25), 0x0000FFu) << x;
  }
}

// The window draws only what changed since its last frame: after any change the picture
// must be the one a whole redraw makes, and a frame that changes nothing draws nothing.
TEST_F(RenderTest, DrawingOnlyTheChangesGivesTheWholeFrame) {
  auto picture = std::make_shared<TextureAsset>();
  picture->width = 3;
  picture->height = 2;
  // Alphas of 128 and 60 are among the pixels on purpose of the comparison: redrawing such a
  // picture over its own old pixels, without first restoring what lies below, would give different
  // colours.
  picture->pixels = {255, 0, 0, 255, 0, 255, 0, 128, 9, 9, 9, 255, 0, 0, 255, 255, 255, 255, 255, 255, 40, 80, 120, 60};
  t->Assets().AddTexture("Table/felt", picture);
  Sprite* felt = AddSprite("felt", {300, 500, 0}, 170, 130, Color::White());
  felt->SetAtlas("Table");
  Sprite* card = AddSprite("12", {330, 520, 0}, 80, 110, Color::White());
  card->SetAtlas("Deck/NewDeck");
  Sprite* ring = AddSprite("ring", {150, 700, 0}, 90, 90, {0.2f, 0.9f, 0.3f, 0.8f});
  ring->SetFillDirection(FillDirection::Radial360);
  ring->SetFillAmount(1);
  SceneObject* view = t->CreateObject("View");
  view->AddComponent<Panel>()->SetClip({250, 100, 200, 80});
  Sprite* row = AddSprite("row", {300, 140, 0}, 300, 30, {1, 0, 0, 1}, view);
  Label* label = t->CreateObject("Count")->AddComponent<Label>();
  label->Object().SetPosition({500, 800, 0});
  label->SetText("15");
  t.Step();

  // A second renderer makes the reference frames, because rendering them with the first would
  // replace its record of the frame last drawn to the window.
  FrameRenderer whole(t.rt(), fonts);
  // This size gives a scale of min(700/640, 900/960) = 0.9375, so edges often fall between pixels,
  // and the 600-pixel-wide picture has margins of 50.
  SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 700, 900, 32, SDL_PIXELFORMAT_XRGB8888));
  ASSERT_FALSE(renderer->RenderChanges(window.get()).empty()) << "the first frame is drawn whole";
  EXPECT_TRUE(renderer->RenderChanges(window.get()).empty()) << "nothing changed";
  // The changes add up, each starting from the scene the last one left, so order matters: the card
  // must be destroyed after the entries that move and fade it.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"the countdown", [&] { label->SetText("14"); }},
      {"the ring", [&] { ring->SetFillAmount(0.6f); }},
      {"the ring again", [&] { ring->SetFillAmount(0.55f); }},
      {"a card moved over the picture", [&] { card->Object().SetPosition({290, 470, 0}); }},
      {"the card faded", [&] { card->SetColor({1, 1, 1, 0.5f}); }},
      {"the picture moved", [&] { felt->Object().SetPosition({310, 480, 0}); }},
      {"a clipped row scrolled", [&] { row->Object().SetPosition({330, 150, 0}); }},
      {"the row hidden", [&] { row->Object().SetActive(false); }},
      {"a sprite added under the label", [&] { AddSprite("badge", {500, 800, 0}, 60, 40, {0, 0, 1, 1})->SetDepth(-1); }},
      {"the card destroyed", [&] { t->DestroyNow(&card->Object()); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    t.Step();
    const std::vector<SDL_Rect> areas = renderer->RenderChanges(window.get());
    EXPECT_FALSE(areas.empty()) << what;
    for (const SDL_Rect& area : areas) {
      // The limit of 157,500 pixels applies to each area by itself, not to their sum.
      EXPECT_LT(area.w * area.h, 700 * 900 / 4) << what << ": only around the change";
    }
    SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, 700, 900, 32, SDL_PIXELFORMAT_XRGB8888));
    whole.Render(expected.get());
    int differing = 0;
    for (int y = 0; y < 900; ++y) {
      // Rows are reached through each surface's own pitch, which may exceed the width. The top
      // byte is unused in this format and is masked off.
      const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(window->pixels) + y * window->pitch);
      const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch);
      for (int x = 0; x < 700; ++x) differing += (a[x] & 0xFFFFFFu) != (b[x] & 0xFFFFFFu);
    }
    EXPECT_EQ(differing, 0) << what;
    // A second call without a change must draw nothing, which shows that the renderer recorded the
    // frame it has just drawn.
    EXPECT_TRUE(renderer->RenderChanges(window.get()).empty()) << what << ": then nothing";
  }
  SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, 300, 400, 32, SDL_PIXELFORMAT_XRGB8888));
  const std::vector<SDL_Rect> areas = renderer->RenderChanges(other.get());
  ASSERT_EQ(areas.size(), 1u) << "another surface is drawn whole";
  EXPECT_EQ(areas[0].w * areas[0].h, 300 * 400);
}

TEST_F(RenderTest, OddGeometryAndColoursDrawWithoutHarm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Half of this size added to the position goes past what an int can hold if edges are computed
  // as integers.
  AddSprite("huge", {320, 480, 0}, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), {1, 0, 0, 1});
  AddSprite("lost", {nan, nan, 0}, 100, 100, {nan, 2, -1, nan});
  Sprite* scaled = AddSprite("52", {100, 100, 0}, 80, 110, Color::White());
  scaled->SetAtlas("Deck/NewDeck");
  // The card becomes about 8e31 units wide: still finite as a float, but far outside the int
  // range.
  scaled->Object().SetLocalScale({1e30f, 1e30f, 1});
  Label* label = t->CreateObject("Big")->AddComponent<Label>();
  label->SetFontSize(std::numeric_limits<int>::max());
  label->SetText("Xin chào");
  Frame f = Draw();
  // Apart from this centre pixel of the huge red sprite, the test asks only that drawing comes to
  // an end.
  EXPECT_TRUE(Reddish(f.At(320, 480)));
}

}  // namespace
}  // namespace velmora
