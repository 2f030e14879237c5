/*
 * Turns the settings into addresses, paths and versions, and registers the scene that hands them
 * to the boot loader. BootSettingsFrom only computes values; RegisterBootScene keeps them in a
 * callback, so the objects are made when the runtime builds the scene, not at registration.
 * RegisterSessionResources is independent of both.
 */
#include "session/boot_scene.h"

#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/label.h"
#include "session/bunble_scene.h"
#include "session/camera_resolution.h"
#include "session/deck.h"
#include "session/load_asset_bundle.h"
#include "session/loading_controller.h"
#include "session/screen_resolution_controll.h"
#include "ui/display_size.h"

namespace velmora {

BootSettings BootSettingsFrom(const Settings& settings, const std::filesystem::path& assetRoot,
                              const std::optional<std::filesystem::path>& dataDir) {
  // Trailing slashes go so that the joins below give exactly one: "host/files//" becomes
  // "host/files", then "host/files/version.xml". A base made only of slashes ends up empty and
  // counts as unset.
  std::string base = settings.Get("download.base_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  BootSettings boot;
  boot.assetRoot = assetRoot;
  if (dataDir) boot.cacheDir = *dataDir / "bundles";
  boot.menuVersion = settings.GetInt("download.menu_version", LoadAssetBundle::kBuiltInMenuVersion);
  boot.gameVersion = settings.GetInt("download.game_version", LoadAssetBundle::kBuiltInGameVersion);
  // Without a base all three addresses stay empty rather than becoming bare paths such as
  // "/version.xml".
  if (!base.empty()) {
    boot.versionUrl = base + "/version.xml";
    boot.menuBundleUrl = base + "/" + std::string(LoadAssetBundle::kMenuBundle);
    boot.gameBundleUrl = base + "/" + std::string(LoadAssetBundle::kGameBundle);
  }
  return boot;
}

void RegisterBootScene(Runtime& runtime, BootSettings settings) {
  // Captured by value because the callback runs after this function has returned.
  runtime.RegisterScene(kBootScene, [settings](Runtime& rt) {
    SceneObject* boot = rt.CreateObject("LoadAssetBundle");
    boot->AddComponent<CameraResolution>();
    boot->AddComponent<ScreenResolutionControll>();
    boot->AddComponent<BunbleScene>();
    // The loading text, at the screen's centre; it blinks in a loop once shown.
    SceneObject* text = rt.CreateObject("LoadText", boot, false);
    text->SetLocalPosition(DisplaySize::Centre());
    auto* words = text->AddComponent<Label>();
    words->SetText(kBootLoadingText);
    words->SetFontSize(30);
    auto* blink = text->AddComponent<OpacityTrack>(1.f, 0.f, 1.0);
    blink->SetEnabled(false);

    // Added after the text because it needs the blink track, which stays disabled until something
    // enables it.
    auto* loader = boot->AddComponent<LoadAssetBundle>();
    loader->LoadText = blink;
    loader->IOS_VERSION = settings.versionUrl;
    loader->url_mainmenu = settings.menuBundleUrl;
    loader->url_allgame = settings.gameBundleUrl;
    loader->MENU_VERSION = settings.menuVersion;
    loader->GAME_VERSION = settings.gameVersion;
    loader->assetRoot = settings.assetRoot;
    loader->cacheDir = settings.cacheDir;
  });
}

void RegisterSessionResources(Runtime& runtime) {
  LoadingController::RegisterTemplate(runtime);
  Deck::RegisterSprites(runtime.Assets());
}

}  // namespace velmora
