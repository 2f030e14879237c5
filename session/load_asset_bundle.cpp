/*
 * Gets the menu and game scene bundles ready at startup and opens the login screen once both are
 * in. OnStart launches separate routines for the version file, the two bundles and a minimum wait.
 * A bundle comes from the built-in assets, the cache or a download, and one that is rejected falls
 * back to the built-in copy. Each load adds its scenes to the shared list and then raises its own
 * flag, which a repeating check reads after the wait. The downloads share one HTTP client that
 * OnFrame polls, so they depend on frames running.
 */
#include "session/load_asset_bundle.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "platform/codec/number_parse.h"
#include "platform/codec/xml.h"
#include "platform/device/device.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/small_file.h"
#include "platform/tween/tween_track.h"

namespace velmora {
namespace {

constexpr double kFirstRetrySeconds = 2;
constexpr double kLongestRetrySeconds = 60;

// The bundle a manifest must be: its own name, the version asked for.
Expected<SceneBundle> Check(Expected<SceneBundle> parsed, std::string_view name, int version) {
  // A parse failure passes through with its own message. The name is compared before the version,
  // so a manifest of the wrong bundle is reported as such whatever its number.
  if (!parsed) return parsed;
  if (parsed->name != name) return Failure{"it is the bundle " + parsed->name};
  if (parsed->version != version) return Failure{"it is version " + std::to_string(parsed->version)};
  return parsed;
}

// Meant for responses that did not succeed: when the transport worked, the HTTP status is the
// reason.
std::string FailureOf(const HttpResponse& response) {
  return response.TransportOk() ? "status " + std::to_string(response.status) : response.transport_error;
}

}  // namespace

// CallRepeating finds its method by name, so checkcompleted_loadscene has to be listed here under
// exactly the string StartupWait passes.
const MethodTable* LoadAssetBundle::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("checkcompleted_loadscene", &LoadAssetBundle::checkcompleted_loadscene);
  return &table;
}

// All or nothing: a missing element, a non-number or a negative value fails the whole file. With a
// good mainmenu and an ingame of -1, neither version changes. The size is checked before any
// parsing.
Expected<BundleVersions> LoadAssetBundle::ReadVersionFile(std::string_view text) {
  if (text.size() > kMaxVersionFileBytes) return Failure{"version file larger than 4 KiB"};
  Expected<XmlDocument> document = XmlDocument::Parse(text);
  if (!document) return Failure{document.ErrorMessage()};
  BundleVersions versions;
  for (auto [element, out] : {std::pair{"mainmenu", &versions.mainmenu}, std::pair{"ingame", &versions.ingame}}) {
    std::optional<std::string> inner = document->FirstElementText(element);
    if (!inner) return Failure{std::string("no ") + element + " element"};
    Expected<int32_t> value = ParseInt32(*inner);
    if (!value || *value < 0) return Failure{std::string(element) + " is not a version: " + *inner};
    *out = *value;
  }
  return versions;
}

// Doubles from 2 s and stops at 60: failures 1, 2 and 5 give 2, 4 and 32 s, and the sixth reaches
// 64, cut to 60. The loop ends once the limit is passed, so a large count costs nothing and cannot
// overflow.
double LoadAssetBundle::RetryDelay(int failures) {
  double delay = kFirstRetrySeconds;
  for (int i = 1; i < failures && delay < kLongestRetrySeconds; ++i) delay *= 2;
  return std::min(delay, kLongestRetrySeconds);
}

// Name "x" and version 3 give "x-3.bundle". WriteCache recognises old copies by this pattern, so
// the two must change together.
std::filesystem::path LoadAssetBundle::CachePath(const std::filesystem::path& cacheDir,
                                                 std::string_view name, int version) {
  return cacheDir / fmt::format("{}-{}.bundle", name, version);
}

// Persistent because the routines and the scene list must outlive the scene change to the login
// screen.
void LoadAssetBundle::OnWake() {
  instance = this;
  GetRuntime().MarkPersistent(&Object());
}

void LoadAssetBundle::OnStart() {
  // The bundle loads take the versions as they stand now; the version file, read
  // meanwhile, changes only the fields.
  StartRoutine(FetchVersion(IOS_VERSION), "FetchVersion");
  // The source carries a pointer to the flag it must raise, which lets one routine serve both
  // bundles.
  StartRoutine(LoadBundle(BundleSource{kMenuBundle, url_mainmenu, MENU_VERSION, kBuiltInMenuVersion,
                               &LoadAssetBundle::LoadMenu}),
               "LoadMenu");
  StartRoutine(LoadBundle(BundleSource{kGameBundle, url_allgame, GAME_VERSION, kBuiltInGameVersion,
                               &LoadAssetBundle::LoadAllGame}),
               "LoadAllGame");
  // Without a device service there is simply no movie. Its end callback is empty, so startup is
  // timed by StartupWait, not by the movie's length.
  if (Device* device = GetRuntime().FindService<Device>()) device->PlayMovie(assetRoot / kMovie, [] {});
  StartRoutine(StartupWait(), "StartupWait");
}

void LoadAssetBundle::OnFrame() { http_.Poll(); }

// The address is taken by value so that the coroutine owns it across its waits. A failed fetch is
// retried without limit, but a file that arrives and cannot be read ends the routine with the
// versions unchanged.
Routine LoadAssetBundle::FetchVersion(std::string url) {
  if (url.empty()) {
    // No download address is a setting (the built-in bundles), not a fault.
    Log::Info("version file: no address; the bundle versions stay as set");
    co_return;
  }
  for (int failures = 0;;) {
    HttpRequest request = http_.Get(url);
    // Polled here rather than with Until: g++ 12 destroys a capturing lambda temporary of
    // a co_await expression twice, which would release the request early.
    while (!request.IsDone()) co_await NextFrame();
    const HttpResponse& response = request.Response();
    if (response.Succeeded()) {
      Log::Error(LogExcerpt(response.Text()));
      Expected<BundleVersions> versions = ReadVersionFile(response.Text());
      if (!versions) {
        Log::Error("version file not read (" + versions.ErrorMessage() + "); the versions stay " +
                   std::to_string(MENU_VERSION) + " and " + std::to_string(GAME_VERSION));
        co_return;
      }
      MENU_VERSION = versions->mainmenu;
      Log::Debug("MENU : " + std::to_string(MENU_VERSION));
      GAME_VERSION = versions->ingame;
      Log::Debug("ALL GAME : " + std::to_string(GAME_VERSION));
      co_return;
    }
    // Incremented first, so the first failure counts as 1 and waits 2 s.
    double delay = RetryDelay(++failures);
    Log::Warning(fmt::format("version file not fetched ({}); trying again in {} s", FailureOf(response), delay));
    co_await Seconds(delay);
  }
}

Expected<SceneBundle> LoadAssetBundle::ReadBuiltIn(const BundleSource& source) const {
  std::filesystem::path path = assetRoot / "bundles" / source.name;
  std::optional<std::string> text = ReadSmallFile(path, SceneBundle::kMaxBytes);
  if (!text) return Failure{"cannot read " + path.string()};
  // Checked against the built-in version, not the requested one: as a fallback for a rejected
  // version 7, the shipped copy still has its own number.
  return Check(SceneBundle::Parse(*text), source.name, source.builtInVersion);
}

Expected<SceneBundle> LoadAssetBundle::ReadCached(const BundleSource& source) const {
  if (cacheDir.empty()) return Failure{"no cache"};
  std::filesystem::path path = CachePath(cacheDir, source.name, source.version);
  std::error_code error;
  // With the error_code overload a file system error gives false instead of throwing, and so
  // counts as not cached.
  if (!std::filesystem::exists(path, error)) return Failure{"not cached"};
  // This failure stands if the file exists but cannot be read, so such a copy is dropped below
  // like a damaged one and the next load downloads again.
  Expected<SceneBundle> bundle = Failure{"cannot read the cached copy"};
  if (std::optional<std::string> text = ReadSmallFile(path, SceneBundle::kMaxBytes)) {
    bundle = Check(SceneBundle::Parse(*text), source.name, source.version);
  }
  if (!bundle) {
    Log::Warning(fmt::format("{} {}: cached copy dropped ({})", source.name, source.version, bundle.ErrorMessage()));
    std::filesystem::remove(path, error);
  }
  return bundle;
}

void LoadAssetBundle::WriteCache(const BundleSource& source, const std::string& text) const {
  if (cacheDir.empty()) return;
  std::filesystem::path keep = CachePath(cacheDir, source.name, source.version);
  // If the write fails, the older copies stay. The bundle in memory is used either way.
  if (!WriteFileAtomically(keep, text)) return;
  // One version per bundle is enough: drop the copies of older ones.
  std::error_code error;
  std::string prefix = std::string(source.name) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(cacheDir, error)) {
    std::string file = entry.path().filename().string();
    // Compares with the kept path, not by number, so a copy with a higher version goes too, as
    // after the version is set back.
    if (entry.path() != keep && file.starts_with(prefix) && file.ends_with(".bundle")) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

// Scenes are appended in the order the loads finish, so the indexes Load_Scenes takes depend on
// which bundle came first.
void LoadAssetBundle::AddScenes(const SceneBundle& bundle) {
  for (const std::string& scene : bundle.scenes) {
    scenes.push_back(scene);
    Log::Debug(scene);
  }
  ListBundles.push_back(bundle);
}

Routine LoadAssetBundle::LoadBundle(BundleSource source) {
  bool builtIn = source.version == source.builtInVersion;
  if (!builtIn && source.url.empty()) {
    Log::Warning(fmt::format("{} {}: no download address; using the built-in bundle", source.name, source.version));
    builtIn = true;
  }
  if (builtIn) {
    co_await NextFrame();  // read as a load of its own, like a download
    Expected<SceneBundle> bundle = ReadBuiltIn(source);
    if (!bundle) {
      Log::Error(fmt::format("built-in bundle {}: {}", source.name, bundle.ErrorMessage()));
      co_return;
    }
    AddScenes(*bundle);
    if (source.name == kMenuBundle) Log::Debug("LOAD LOCAL ");
    // Raised only after the scenes are listed, so whoever sees the flag also finds them. The exit
    // above, without a bundle, leaves it down.
    this->*source.flag = true;
    co_return;
  }

  double started = Time::RealTimeSinceStart();
  Log::Debug("URL : " + source.url);
  Expected<SceneBundle> bundle = ReadCached(source);
  // A cached bundle skips the loop. Failed requests are retried without limit, but a reply that
  // arrives and fails the check ends the loop, since fetching the same content again would not
  // help.
  for (int failures = 0; !bundle;) {
    HttpRequest request = http_.Get(source.url);
    while (!request.IsDone()) {
      Log::Debug(fmt::format("PROGRESS : {}", request.Progress()));
      co_await NextFrame();
    }
    const HttpResponse& response = request.Response();
    if (response.Succeeded()) {
      bundle = Check(SceneBundle::Parse(response.Text()), source.name, source.version);
      // The text is cached as received, so ReadCached can put it through the same parsing and
      // checks next time.
      if (bundle) WriteCache(source, response.body);
      break;
    }
    double delay = RetryDelay(++failures);
    Log::Warning(fmt::format("{} {} not fetched ({}); trying again in {} s", source.name, source.version,
                             FailureOf(response), delay));
    co_await Seconds(delay);
  }
  co_await NextFrame();
  if (bundle) {
    Log::Debug(fmt::format("ASSET :{} {}", bundle->name, bundle->version));
    Log::Debug("DOWNLOAD COMPLETE");
  } else {
    Log::Debug("ASSET :none");
    Log::Debug("DOWNLOAD FAIL");
    Log::Error(fmt::format("{} {} rejected ({}); using the built-in bundle", source.name, source.version,
                           bundle.ErrorMessage()));
    // Replaces the rejected bundle in the same variable, so the steps below serve both cases. The
    // built-in copy is not written to the cache.
    bundle = ReadBuiltIn(source);
    if (!bundle) {
      Log::Error(fmt::format("built-in bundle {}: {}", source.name, bundle.ErrorMessage()));
      co_return;
    }
  }
  AddScenes(*bundle);
  Log::Debug(fmt::format("Finished loading scene in {} seconds", Time::RealTimeSinceStart() - started));
  this->*source.flag = true;
}

Routine LoadAssetBundle::StartupWait() {
  co_await Seconds(kStartupWaitSeconds);
  if (OpacityTrack* text = LoadText.Get()) {
    text->Object().SetActive(true);
    text->SetRepeat(Repeat::Loop);
    text->RunForward();
  }
  // Polling starts only now, so even with both bundles ready at once the login screen opens no
  // earlier than kStartupWaitSeconds plus one poll interval.
  CallRepeating("checkcompleted_loadscene", kPollSeconds, kPollSeconds);
}

void LoadAssetBundle::checkcompleted_loadscene() {
  if (!LoadMenu || !LoadAllGame) return;
  LOADCOMPLETED = true;
  if (OpacityTrack* text = LoadText.Get()) text->Object().SetActive(false);
  // The login screen, whichever bundle finished first: a table must not open first.
  GetRuntime().LoadScene("LoginScene");
  // This object survives the scene change, so without the cancel the next poll would find both
  // flags still up and load the login screen again.
  CancelAllCalls();
}

// Usable once a bundle has been added; before that the list is empty and any number is logged and
// ignored. The range check comes before the cast, which would turn a negative number into a huge
// index.
void LoadAssetBundle::Load_Scenes(int sceneNum) {
  if (sceneNum < 0 || sceneNum >= static_cast<int>(scenes.size())) {
    Log::Error(fmt::format("no bundle scene {} of {}", sceneNum, scenes.size()));
    return;
  }
  GetRuntime().LoadScene(scenes[static_cast<size_t>(sceneNum)]);
}

}  // namespace velmora
