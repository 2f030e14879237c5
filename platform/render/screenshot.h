#pragma once
// Off-screen frames: the renderer's picture of the current scene on a software surface,
// as pixels or saved to a PNG file. Needs no display and no video driver.

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/render/frame_renderer.h"

namespace velmora {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A frame drawn onto a new ARGB8888 surface of the given size; null when none can be made.
SurfacePtr RenderOffscreen(FrameRenderer& renderer, int width, int height);

// Draws a frame and writes it as a PNG; false (logged) when it cannot be written.
bool SaveScreenshot(FrameRenderer& renderer, const std::filesystem::path& file, int width = FrameRenderer::kFrameWidth,
                    int height = FrameRenderer::kFrameHeight);

}  // namespace velmora
