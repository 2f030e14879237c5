/*
 * Builds small live trees, copies them and compares the copy with the original piece by piece. The
 * first test covers the state that is carried over and the independence of the two trees; the
 * second covers a component of an unknown kind, a copy placed under its own original, and null
 * input.
 */
#include "ui/scene_copy.h"

#include <gtest/gtest.h>

#include "platform/audio/sound_source.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/label.h"
#include "testing/test_runtime.h"

namespace velmora {
namespace {

using testing::TestRuntime;

TEST(CopySceneObject, CopiesTheSubtreeWithItsStateAndLeavesTheOriginal) {
  TestRuntime t;
  SceneObject* canvasRoot = t->CreateObject("Canvas");
  canvasRoot->AddComponent<canvas::Canvas>();
  SceneObject* seat = t->CreateObject("Seat", canvasRoot);
  seat->AddComponent<canvas::RectArea>()->SetPlacement({{0, 0}, {0, 0}, {120, 80}, {200, 100}});

  // Created inactive, as is Caption further down, so the copied flags can be told from those of an
  // active object.
  SceneObject* bet = t->CreateObject("BetLabel", seat, false);
  bet->SetTag("bet");
  auto* area = bet->AddComponent<canvas::RectArea>();
  area->SetPivot({0, 1});
  area->SetPlacement({{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {160, 40}});
  auto* text = bet->AddComponent<canvas::Text>();
  text->SetContent("5.000");
  text->SetFontSize(30);
  text->SetColor({1, 0.92f, 0.016f, 1});
  SceneObject* icon = t->CreateObject("Icon", bet);
  icon->SetLocalScale({0.5f, 0.5f, 1});
  auto* image = icon->AddComponent<canvas::Image>();
  image->SetSprite(SpriteAsset{"Chips/gold", "Chips", "gold", 32, 32});
  image->SetFill(canvas::FillMode::Radial);
  image->SetFillAmount(0.25f);
  SceneObject* caption = t->CreateObject("Caption", bet, false);
  caption->AddComponent<Label>()->SetText("[ffff00]Cược[-]");

  // The copy goes under the original's own parent, so equal local positions must also give equal
  // world positions.
  SceneObject* copy = CopySceneObject(bet, seat);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, bet);
  EXPECT_EQ(copy->Parent(), seat);
  EXPECT_EQ(copy->Name(), "BetLabel");
  EXPECT_EQ(copy->Tag(), "bet");
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->LocalPosition(), bet->LocalPosition());
  EXPECT_EQ(copy->Position(), bet->Position());

  auto* copiedArea = copy->GetComponent<canvas::RectArea>();
  // ASSERT ends the test here if the component is missing; the lines below would otherwise
  // dereference null.
  ASSERT_NE(copiedArea, nullptr);
  EXPECT_EQ(copiedArea->Placement(), area->Placement());
  EXPECT_EQ(copiedArea->PivotPoint(), (Vec2{0, 1}));
  auto* copiedText = copy->GetComponent<canvas::Text>();
  ASSERT_NE(copiedText, nullptr);
  EXPECT_EQ(copiedText->Content(), "5.000");
  EXPECT_EQ(copiedText->FontSize(), 30);
  EXPECT_EQ(copiedText->BaseColor(), text->BaseColor());

  ASSERT_EQ(copy->ChildCount(), 2u);
  SceneObject* copiedIcon = copy->FindChild("Icon");
  ASSERT_NE(copiedIcon, nullptr);
  EXPECT_EQ(copiedIcon->LocalScale(), (Vec3{0.5f, 0.5f, 1}));
  auto* copiedImage = copiedIcon->GetComponent<canvas::Image>();
  ASSERT_NE(copiedImage, nullptr);
  EXPECT_EQ(copiedImage->SpriteName(), "gold");
  EXPECT_EQ(copiedImage->Fill(), canvas::FillMode::Radial);
  EXPECT_EQ(copiedImage->FillAmount(), 0.25f);
  SceneObject* copiedCaption = copy->FindChild("Caption");
  ASSERT_NE(copiedCaption, nullptr);
  EXPECT_FALSE(copiedCaption->ActiveSelf());
  // The text must come across as written, with its colour tags and its non-ASCII letters.
  EXPECT_EQ(copiedCaption->GetComponent<Label>()->text(), "[ffff00]Cược[-]");

  // Changing the copy leaves the original as it was.
  copiedText->SetContent("7.000");
  // Waking the copy must not touch the original's active flag. The seat then has two children, the
  // original and the copy.
  copy->SetActive(true);
  EXPECT_EQ(text->Content(), "5.000");
  EXPECT_FALSE(bet->ActiveSelf());
  EXPECT_EQ(seat->ChildCount(), 2u);
}

TEST(CopySceneObject, NamesWhatItCannotCopyAndNeverCopiesItsOwnCopy) {
  TestRuntime t;
  SceneObject* speaker = t->CreateObject("Speaker");
  speaker->AddComponent<SoundSource>();
  t->CreateObject("Child", speaker);

  // Speaker is both the original and the new parent. It ends up with two children, Child and the
  // copy, while the copy has only its own Child. If the child list were read after the copy was
  // attached, the copy would find itself in it and be copied again.
  SceneObject* copy = CopySceneObject(speaker, speaker);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<SoundSource>(), nullptr);
  // The warning has to name the component's type, so a reader of the log can tell what is absent
  // from the copy.
  EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "SoundSource"));
  EXPECT_EQ(speaker->ChildCount(), 2u);
  EXPECT_EQ(copy->ChildCount(), 1u) << "the copy made under the original is not copied again";
  EXPECT_EQ(CopySceneObject(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace velmora
