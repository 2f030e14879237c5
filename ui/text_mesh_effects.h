#pragma once
// Per-character effects on a canvas Text. On every rebuild of the text's mesh,
// BaseTextMeshEffect cuts it into characters (one glyph quad of four vertices each: bottom
// left, top left, top right, bottom right; only visible characters have one) and hands
// each character c with StartIndex <= c < EndIndex to ProcessCharacters; the others pass
// unchanged.
//
//   HorizontalGradientTextEffect  ColorGrad across the affected characters, left to right
//   VerticalGradientTextEffect    TopColor on each glyph's top edge, BottomColor on its bottom
//   WobblyTextEffect              glyphs bob up and down on a sine wave that runs along the text

#include <vector>

#include "platform/canvas/text.h"
#include "platform/canvas/visual.h"
#include "platform/runtime/handle.h"
#include "platform/tween/key_curve.h"

namespace velmora {

class BaseTextMeshEffect : public canvas::MeshEffect {
 public:
  static constexpr size_t kVerticesPerCharacter = 4;

  int StartIndex = 0;
  int EndIndex = 0;

  void RewriteMesh(std::vector<canvas::MeshVertex>& mesh) override;
  // The vertices of character `characterindex`, rewritten; the base leaves them as they are.
  virtual std::vector<canvas::MeshVertex> ProcessCharacters(std::vector<canvas::MeshVertex> verts,
                                                            int characterindex);

 protected:
  // Kept with the component and reused on every pass.
  std::vector<canvas::MeshVertex> vertices;
  std::vector<canvas::MeshVertex> newVerts;
};

// Character c of the range takes ColorGrad at (c - StartIndex) / totalAffectedCharacters on
// its left edge and at the next character's place on its right edge, so the gradient runs
// once across the range without a seam between glyphs.
class HorizontalGradientTextEffect : public BaseTextMeshEffect {
 public:
  ColorGradient ColorGrad;
  float totalAffectedCharacters = 0;

  void RewriteMesh(std::vector<canvas::MeshVertex>& mesh) override;
  std::vector<canvas::MeshVertex> ProcessCharacters(std::vector<canvas::MeshVertex> verts,
                                                    int characterindex) override;
};

class VerticalGradientTextEffect : public BaseTextMeshEffect {
 public:
  Color TopColor = Color::White();
  Color BottomColor = Color::White();

  std::vector<canvas::MeshVertex> ProcessCharacters(std::vector<canvas::MeshVertex> verts,
                                                    int characterindex) override;
};

// Every vertex of character i moves by (1, Magnitude x sin(t x Speed + i x Density), 1),
// t = seconds since the scene was loaded. With AutoUpdate the text is rebuilt every frame.
class WobblyTextEffect : public BaseTextMeshEffect {
 public:
  float Speed = 0;
  float Density = 0;
  float Magnitude = 0;
  bool AutoUpdate = true;

  // Asks for one rebuild of the text.
  void UpdateWobble();
  std::vector<canvas::MeshVertex> ProcessCharacters(std::vector<canvas::MeshVertex> verts,
                                                    int characterindex) override;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  Handle<canvas::Text> m_text;
};

}  // namespace velmora
