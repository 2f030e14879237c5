/*
 * Installs the system fonts before building the renderer that uses them, and hands the renderer to
 * SaveScreenshot on request.
 */
#include "app/offscreen_shot.h"

#include "platform/render/screenshot.h"

namespace velmora {

OffscreenShot::OffscreenShot(Runtime& runtime) : fonts_(InstallSystemFonts(runtime)), renderer_(runtime, fonts_) {}

bool OffscreenShot::SaveTo(const std::filesystem::path& file) { return SaveScreenshot(renderer_, file); }

}  // namespace velmora
