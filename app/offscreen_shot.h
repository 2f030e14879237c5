#pragma once
// The --screenshot mode: the fonts go in when the run starts (so labels fit their touch
// areas to the text as drawn), and the last frame is drawn into a PNG when it ends.

#include <filesystem>
#include <memory>
#include <utility>

#include "platform/render/font_library.h"
#include "platform/render/frame_renderer.h"
#include "platform/runtime/runtime.h"

namespace velmora {

class OffscreenShot {
 public:
  explicit OffscreenShot(Runtime& runtime);
  // False (logged) when the file cannot be written.
  bool SaveTo(const std::filesystem::path& file);
  // The words drawn on pictures without a file (app/captions.h).
  void SetCaptions(CaptionLookup captions) { renderer_.SetCaptions(std::move(captions)); }

 private:
  std::shared_ptr<FontLibrary> fonts_;
  FrameRenderer renderer_;
};

}  // namespace velmora
