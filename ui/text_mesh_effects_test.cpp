/*
 * Checks the text effects by comparing meshes: a styled text against a plain one with the same
 * content and box, so a difference in position can only come from the effect. Labels serves the
 * tests that need a single rebuild; the wobble test loads a scene of its own, because its wave
 * counts time from the scene load. Meshes are read after a step, since that is when they are
 * rebuilt.
 */
#include "ui/text_mesh_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_test_scene.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/clock.h"

namespace velmora {
namespace {

using canvas::MeshVertex;
using canvas::Text;
using canvas::testing::CanvasScene;

constexpr size_t kQuad = BaseTextMeshEffect::kVerticesPerCharacter;

// Two labels with one content: "Plain" without effects, "Styled" for the effect under test.
struct Labels {
  explicit Labels(const std::string& content) {
    plain = Add("Plain", content);
    styled = Add("Styled", content);
  }
  Text* Add(const std::string& name, const std::string& content) {
    Text* text = s.AddBox(name, {0.5f, 0.5f}, {0, 0}, {400, 40})->Object().AddComponent<Text>();
    text->SetContent(content);
    return text;
  }
  // The range starts out as 0 to 0, so a test has to set EndIndex before the effect touches
  // anything.
  template <class T>
  T* Effect() {
    return styled->Object().AddComponent<T>();
  }

  CanvasScene s;
  Text* plain = nullptr;
  Text* styled = nullptr;
};

// Records which characters it is handed.
class Recorder : public BaseTextMeshEffect {
 public:
  std::vector<MeshVertex> ProcessCharacters(std::vector<MeshVertex> verts, int characterindex) override {
    seen.push_back(characterindex);
    sizes.push_back(verts.size());
    // Leaves a mark on each vertex handed over; untouched ones keep z = 0.
    for (MeshVertex& v : verts) v.position.z = 5;
    return verts;
  }
  std::vector<int> seen;
  std::vector<size_t> sizes;
};

TEST(BaseTextMeshEffect, HandsOverOnlyTheCharactersOfItsRange) {
  struct Case {
    int start, end;
    std::vector<int> seen;
  };
  // An end past the text stops at its last character, an empty or reversed range hands over
  // nothing, and -5 to 1 yields just character 0.
  const Case cases[] = {{1, 3, {1, 2}}, {2, 2, {}}, {0, 99, {0, 1, 2, 3, 4}}, {3, 1, {}}, {-5, 1, {0}}};
  for (const Case& c : cases) {
    Labels l("ab cde");  // the space has no glyph: five characters
    auto* recorder = l.Effect<Recorder>();
    recorder->StartIndex = c.start;
    recorder->EndIndex = c.end;
    l.s.t().Step();
    // Also shows that one step makes one pass, as a second would append the indices again.
    EXPECT_EQ(recorder->seen, c.seen) << c.start << ".." << c.end;
    EXPECT_EQ(recorder->sizes, std::vector<size_t>(c.seen.size(), kQuad));
    const auto& plain = l.plain->Mesh();
    const auto& styled = l.styled->Mesh();
    ASSERT_EQ(styled.size(), plain.size());
    for (size_t i = 0; i < styled.size(); ++i) {
      const int character = static_cast<int>(i / kQuad);
      const bool processed = c.start <= character && character < c.end;
      EXPECT_EQ(styled[i].position.z, processed ? 5.0f : 0.0f) << "vertex " << i;
      EXPECT_EQ(styled[i].color, plain[i].color);
    }
  }
}

TEST(BaseTextMeshEffect, TheBaseEffectLeavesTheMeshAsItWas) {
  Labels l("<color=red>Xin</color> chào");
  auto* base = l.Effect<BaseTextMeshEffect>();
  // Takes in the whole text, so every glyph goes through the base ProcessCharacters instead of
  // around it.
  base->EndIndex = 100;
  l.s.t().Step();
  EXPECT_EQ(l.styled->Mesh(), l.plain->Mesh());
}

TEST(VerticalGradientTextEffect, TopEdgesTakeTheTopColourAndBottomEdgesTheBottom) {
  Labels l("Mậu Binh");
  auto* gradient = l.Effect<VerticalGradientTextEffect>();
  gradient->TopColor = Color::White();
  gradient->BottomColor = Color::Black();
  gradient->StartIndex = 0;
  gradient->EndIndex = 100;
  l.plain->SetColor({0.5f, 0.5f, 0.5f, 1});
  l.s.t().Step();
  const auto& mesh = l.styled->Mesh();
  // Eight characters with one space leave seven glyphs.
  ASSERT_EQ(mesh.size(), 7 * kQuad);
  // Vertices 1 and 0 are the first glyph's top left and bottom left. The text is on one line, and
  // the comparison below needs all glyphs to share these two heights.
  float top_y = mesh[1].position.y;
  float bottom_y = mesh[0].position.y;
  ASSERT_GT(top_y, bottom_y);
  for (size_t i = 0; i < mesh.size(); ++i) {
    const bool top = mesh[i].position.y == top_y;
    EXPECT_EQ(mesh[i].color, top ? Color::White() : Color::Black()) << "vertex " << i;
    EXPECT_EQ(mesh[i].position, l.plain->Mesh()[i].position) << "positions stay";
  }
}

TEST(HorizontalGradientTextEffect, RunsTheGradientOnceAcrossTheRangeWithoutSeams) {
  Labels l("abcdef");
  auto* gradient = l.Effect<HorizontalGradientTextEffect>();
  gradient->ColorGrad = ColorGradient({{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}});
  gradient->StartIndex = 1;
  gradient->EndIndex = 5;
  l.s.t().Step();
  EXPECT_EQ(gradient->totalAffectedCharacters, 4.0f);
  const auto& mesh = l.styled->Mesh();
  auto left = [&](size_t c) { return mesh[c * kQuad].color; };       // bottom left
  auto right = [&](size_t c) { return mesh[c * kQuad + 3].color; };  // bottom right
  EXPECT_EQ(left(1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(right(4), (Color{0, 0, 1, 1}));
  // Each of the four characters covers a quarter, so character 1 ends at 0.25, where red has
  // fallen from 1 to 0.75.
  EXPECT_FLOAT_EQ(right(1).r, 0.75f);
  // Ends before character 4, whose right neighbour lies outside the range.
  for (size_t c = 1; c < 4; ++c) EXPECT_EQ(right(c), left(c + 1)) << "seam after character " << c;
  for (size_t c = 1; c < 5; ++c) {
    EXPECT_EQ(mesh[c * kQuad + 1].color, left(c)) << "top left";
    EXPECT_EQ(mesh[c * kQuad + 2].color, right(c)) << "top right";
  }
  EXPECT_EQ(left(0), Color::White()) << "outside the range: the text's own colour";
  EXPECT_EQ(left(5), Color::White());
}

TEST(WobblyTextEffect, GlyphsRideASineWaveOfTheTimeSinceTheSceneLoaded) {
  velmora::testing::TestRuntime t;
  Text* plain = nullptr;
  Text* styled = nullptr;
  WobblyTextEffect* wobble = nullptr;
  t->RegisterScene("Table", [&](Runtime& rt) {
    SceneObject* root = rt.CreateObject("Canvas");
    root->AddComponent<canvas::Canvas>();
    for (Text** text : {&plain, &styled}) {
      SceneObject* o = rt.CreateObject(text == &plain ? "Plain" : "Styled", root);
      o->AddComponent<canvas::RectArea>()->SetSize({400, 40});
      *text = o->AddComponent<Text>();
      (*text)->SetContent("Phỏm");
    }
    wobble = styled->Object().AddComponent<WobblyTextEffect>();
    wobble->Speed = 2;
    wobble->Density = 0.5f;
    wobble->Magnitude = 10;
    wobble->EndIndex = 100;
  });
  // At Speed 2 a wave counted from the start of the runtime would be half a second, or 1 radian,
  // ahead, and the check would fail.
  t.Step(30);  // half a second before the scene
  t->LoadScene("Table");
  t.Step(1);

  auto expect_wave = [&](const char* when) {
    // Valid right after a step that rebuilt the mesh, while the clock still shows the time used
    // for it.
    const float since = static_cast<float>(Time::SinceSceneLoad());
    ASSERT_EQ(styled->Mesh().size(), 4 * kQuad) << when;
    for (size_t i = 0; i < styled->Mesh().size(); ++i) {
      const float c = static_cast<float>(i / kQuad);
      const Vec3 base = plain->Mesh()[i].position;
      const Vec3 got = styled->Mesh()[i].position;
      EXPECT_FLOAT_EQ(got.x, base.x + 1) << when << " vertex " << i;
      EXPECT_NEAR(got.y, base.y + 10 * std::sin(since * 2 + c * 0.5f), 1e-4f) << when << " vertex " << i;
      EXPECT_FLOAT_EQ(got.z, base.z + 1) << when << " vertex " << i;
    }
  };
  // If the offsets added up from one rebuild to the next, x would be off by far more than 1 by
  // now.
  t.Step(20);
  expect_wave("moving every frame");

  wobble->AutoUpdate = false;
  // Lets a rebuild already asked for finish before the copy is taken.
  t.Step(1);
  const auto frozen = styled->Mesh();
  t.Step(10);
  EXPECT_EQ(styled->Mesh(), frozen) << "without AutoUpdate the text is not rebuilt";
  wobble->UpdateWobble();
  // The rebuild takes the current time, so the wave jumps over the frozen frames instead of
  // resuming where it stopped.
  t.Step(1);
  expect_wave("one rebuild on request");
}

}  // namespace
}  // namespace velmora
