#pragma once
// LoadAssetBundle: the boot. When it starts it fetches the version file, loads the menu
// and the all-games scene bundles, plays the intro movie and waits: 6 s, then it looks
// every 2 s, and once both bundles are loaded it opens the login screen "LoginScene".
//
// A bundle whose version is the built-in one (menu 1, all games 1003) is read from the
// asset root (bundles/<name>). Any other version is taken from the cache in the data
// directory when a copy of that version is there, else downloaded and cached. A failed
// download, like a failed version fetch, is tried again after 2 s, then 4, 8, ... up to
// 60 s between tries; a download that is too large or not a well-formed manifest of the
// right bundle and version is rejected, and the built-in bundle is used instead.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/result.h"
#include "platform/http/http_client.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"
#include "session/scene_bundle.h"

namespace velmora {

class OpacityTrack;

struct BundleVersions {
  int mainmenu = 0;
  int ingame = 0;
};

class LoadAssetBundle : public Component {
 public:
  static constexpr std::string_view kMenuBundle = "mainmenuscene";
  static constexpr std::string_view kGameBundle = "allgamescenes";
  static constexpr int kBuiltInMenuVersion = 1;
  static constexpr int kBuiltInGameVersion = 1003;
  static constexpr const char* kMovie = "intro720.mp4";
  static constexpr double kStartupWaitSeconds = 6;
  static constexpr double kPollSeconds = 2;
  // Larger downloads fail as transfers; those between the manifest's limit and this one
  // arrive and are rejected.
  static constexpr std::size_t kMaxDownloadBytes = 1u << 20;
  static constexpr std::size_t kMaxVersionFileBytes = 4 * 1024;

  static inline Handle<LoadAssetBundle> instance;

  Handle<OpacityTrack> LoadText;  // the blinking loading text
  std::string url_mainmenu;       // download address of the menu bundle
  std::string url_allgame;        // download address of the all-games bundle
  std::string IOS_VERSION;        // download address of the version file
  std::string ANDROID_VERSION;    // not used
  int MENU_VERSION = kBuiltInMenuVersion;
  int GAME_VERSION = kBuiltInGameVersion;
  bool LOADCOMPLETED = false;
  bool LoadMenu = false;
  bool LoadAllGame = false;
  std::vector<std::string> scenes;  // scene names of the loaded bundles, as they finished
  std::vector<SceneBundle> ListBundles;  // the loaded bundles, as they finished

  std::filesystem::path assetRoot;  // the built-in bundles and the movie
  std::filesystem::path cacheDir;   // downloaded bundles; empty: nothing is cached

  // The poll, called by name every 2 s after the start-up wait.
  void checkcompleted_loadscene();
  // Loads scenes[sceneNum]; an index outside the list is logged and ignored.
  void Load_Scenes(int sceneNum);

  // The versions of a version file: the inner texts of its first `mainmenu` and
  // `ingame` elements, each a decimal integer of 0 or more.
  static Expected<BundleVersions> ReadVersionFile(std::string_view text);
  // Seconds before the next try after `failures` failed ones: 2, 4, 8, ... at most 60.
  static double RetryDelay(int failures);
  // Where a downloaded bundle of that name and version is cached.
  static std::filesystem::path CachePath(const std::filesystem::path& cacheDir,
                                         std::string_view name, int version);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  struct BundleSource {
    std::string_view name;
    std::string url;
    int version;
    int builtInVersion;
    bool LoadAssetBundle::*flag;
  };

  Routine FetchVersion(std::string url);
  Routine LoadBundle(BundleSource source);
  Routine StartupWait();
  Expected<SceneBundle> ReadBuiltIn(const BundleSource& source) const;
  Expected<SceneBundle> ReadCached(const BundleSource& source) const;
  void WriteCache(const BundleSource& source, const std::string& text) const;
  void AddScenes(const SceneBundle& bundle);

  HttpClient http_{HttpClientSettings{.timeout_seconds = 30, .max_concurrent = 4,
                                      .max_body_bytes = kMaxDownloadBytes}};
};

}  // namespace velmora
