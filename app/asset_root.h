#pragma once
// Where the client's assets are: the setting "app.asset_root" when it is set, else the
// first "assets" folder holding the built-in bundles in the executable's folder or one of
// the folders above it (so a build tree finds the repository's), else "assets" beside the
// executable.

#include <filesystem>

#include "platform/runtime/settings.h"

namespace velmora {

std::filesystem::path FindAssetRoot(const Settings& settings, const std::filesystem::path& executable);

// The running executable's path (from /proc/self/exe), or `fallback` when it is unknown.
std::filesystem::path ExecutablePath(const std::filesystem::path& fallback);

}  // namespace velmora
