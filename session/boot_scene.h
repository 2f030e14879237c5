#pragma once
// The boot scene the client opens first: the boot loader (LoadAssetBundle) with the screen
// and frame-rate set-up, and the loading text it blinks while it waits.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"

namespace velmora {

inline constexpr const char* kBootScene = "Boot";
// The words of the loading text (our own: no picture of them exists).
inline constexpr const char* kBootLoadingText = "Đang tải...";

struct BootSettings {
  std::filesystem::path assetRoot;  // holds bundles/ and the intro movie
  std::filesystem::path cacheDir;   // downloaded bundles; empty: no cache
  std::string versionUrl;
  std::string menuBundleUrl;
  std::string gameBundleUrl;
  // The bundle versions the boot starts from (the version file may raise them).
  int menuVersion = 1;
  int gameVersion = 1003;
};

// The download addresses under the setting "download.base_url" ("<base>/version.xml",
// "<base>/mainmenuscene", "<base>/allgamescenes") and the cache under the data
// directory ("<data dir>/bundles"; none without a data directory); the bundle versions
// from "download.menu_version" and "download.game_version".
BootSettings BootSettingsFrom(const Settings& settings, const std::filesystem::path& assetRoot,
                              const std::optional<std::filesystem::path>& dataDir);

void RegisterBootScene(Runtime& runtime, BootSettings settings);

// The session's resources: the loading screen template "Prefab/Loading" and the card sprites.
void RegisterSessionResources(Runtime& runtime);

}  // namespace velmora
