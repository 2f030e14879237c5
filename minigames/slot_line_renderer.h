#pragma once
// SlotLineRenderer: the machine's pay-line drawing, a canvas graphic that draws `Points`
// as a thick polyline. The first and last 24 units are segments of their own so that the
// texture's left half caps the start, its right half caps the end and its middle column
// fills the body; a joining quad closes each inner joint.

#include <string>
#include <vector>

#include "platform/canvas/visual.h"
#include "platform/runtime/vec.h"

namespace velmora::RV {

class SlotLineRenderer : public canvas::Visual {
 public:
  float LineThickness = 2;
  bool UseMargins = false;
  Vec2 Margin;
  std::vector<Vec2> Points;
  bool relativeSize = false;

  // The texture's resource path ("" for none) and the one drawn: the plain white texture
  // when there is none.
  static inline const std::string kWhiteTexture = "white";
  std::string mainTexture() const { return m_Texture.empty() ? kWhiteTexture : m_Texture; }
  const std::string& texture() const { return m_Texture; }
  void set_texture(std::string value);
  Rect uvRect() const { return m_UVRect; }
  void set_uvRect(Rect value);
  // The points changed: the line is drawn anew at the next canvas update.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildMesh(const Rect& rect, std::vector<canvas::MeshVertex>& out) const override;

 private:
  std::string m_Texture;
  Rect m_UVRect{0, 0, 1, 1};
};

}  // namespace velmora::RV
