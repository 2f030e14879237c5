/*
 * Rewrites the mesh of a text glyph by glyph. The base class cuts the vertices into quads, passes
 * those in range through the virtual ProcessCharacters and joins the results, so an effect has to
 * deal with just one quad at a time. With AutoUpdate the wobble also marks its text dirty on each
 * frame, which brings about the next pass at a later time.
 */
#include "ui/text_mesh_effects.h"

#include <cmath>
#include <cstddef>

#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

using canvas::MeshVertex;

void BaseTextMeshEffect::RewriteMesh(std::vector<MeshVertex>& mesh) {
  vertices.clear();
  newVerts.clear();
  vertices = mesh;
  // Rounds down, so the mesh has to consist of whole quads: 28 vertices make 7 characters.
  const size_t characters = vertices.size() / kVerticesPerCharacter;
  for (size_t c = 0; c < characters; ++c) {
    auto first = vertices.begin() + static_cast<std::ptrdiff_t>(c * kVerticesPerCharacter);
    std::vector<MeshVertex> glyph(first, first + kVerticesPerCharacter);
    const int index = static_cast<int>(c);
    if (StartIndex <= index && index < EndIndex) glyph = ProcessCharacters(std::move(glyph), index);
    newVerts.insert(newVerts.end(), glyph.begin(), glyph.end());
  }
  mesh = newVerts;
}

std::vector<MeshVertex> BaseTextMeshEffect::ProcessCharacters(std::vector<MeshVertex> verts, int) { return verts; }

void HorizontalGradientTextEffect::RewriteMesh(std::vector<MeshVertex>& mesh) {
  // Set before the base pass, which reaches the division in ProcessCharacters. An empty range
  // gives 0 here but hands over no character, so nothing is divided by it.
  totalAffectedCharacters = static_cast<float>(EndIndex - StartIndex);
  BaseTextMeshEffect::RewriteMesh(mesh);
}

std::vector<MeshVertex> HorizontalGradientTextEffect::ProcessCharacters(std::vector<MeshVertex> verts,
                                                                        int characterindex) {
  // In the range 1 to 5, character 2 has place 1 and runs from 0.25 to 0.5 of the gradient.
  const float place = static_cast<float>(characterindex - StartIndex);
  const Color left = ColorGrad.Evaluate(place / totalAffectedCharacters);
  const Color right = ColorGrad.Evaluate((place + 1) / totalAffectedCharacters);
  // Quad order: bottom left, top left, top right, bottom right.
  for (size_t i = 0; i < verts.size(); ++i) verts[i].color = (i % 4 < 2) ? left : right;
  return verts;
}

std::vector<MeshVertex> VerticalGradientTextEffect::ProcessCharacters(std::vector<MeshVertex> verts, int) {
  // Quad order: bottom left, top left, top right, bottom right.
  for (size_t i = 0; i < verts.size(); ++i) verts[i].color = (i % 4 == 1 || i % 4 == 2) ? TopColor : BottomColor;
  return verts;
}

void WobblyTextEffect::OnStart() { m_text = GetComponent<canvas::Text>(); }

void WobblyTextEffect::OnFrame() {
  if (AutoUpdate) UpdateWobble();
}

void WobblyTextEffect::UpdateWobble() {
  if (canvas::Text* text = m_text.Get()) text->MarkDirty();
}

std::vector<MeshVertex> WobblyTextEffect::ProcessCharacters(std::vector<MeshVertex> verts, int characterindex) {
  const float t = static_cast<float>(Time::SinceSceneLoad());
  // With Magnitude 10, Density 0.5 and t = 0, character 1 is lifted by 10 x sin(0.5), about 4.8.
  const float lift = Magnitude * std::sin(t * Speed + static_cast<float>(characterindex) * Density);
  for (MeshVertex& v : verts) v.position = v.position + Vec3{1, lift, 1};
  return verts;
}

}  // namespace velmora
