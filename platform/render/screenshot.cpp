/*
 * Has a FrameRenderer draw one frame onto a fresh surface and, for a screenshot, encodes that
 * surface as a PNG; the owning pointer frees it on every return path.
 */
#include "platform/render/screenshot.h"

#include <SDL_image.h>

#include "platform/runtime/log.h"

namespace velmora {

SurfacePtr RenderOffscreen(FrameRenderer& renderer, int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  // Rendering is skipped when creation failed, and the caller gets the null pointer to check.
  if (surface) renderer.Render(surface.get());
  return surface;
}

bool SaveScreenshot(FrameRenderer& renderer, const std::filesystem::path& file, int width, int height) {
  SurfacePtr surface = RenderOffscreen(renderer, width, height);
  if (!surface) {
    Log::Error(std::string("screenshot: no surface: ") + SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    Log::Error("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  Log::Info("screenshot: " + file.string());
  return true;
}

}  // namespace velmora
