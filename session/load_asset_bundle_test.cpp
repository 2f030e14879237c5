/*
 * Runs the boot against an HTTP peer and a runtime on a virtual clock, after checking the version
 * reader and the retry delay on their own. BootRun writes the built-in bundles into a fresh asset
 * root, and its Start turns a base address and two versions into settings and loads the boot
 * scene. A test sets the peer's handler before Start, because the boot begins fetching as soon as
 * it runs, then advances the frames and reads the boot's fields, the log, the cache files and the
 * requests the peer saw. The last test leaves the boot out and parses the bundles in the source
 * tree.
 */
#include "session/load_asset_bundle.h"

#include <fstream>
#include <mutex>

#include <gtest/gtest.h>

#include "platform/device/scripted_device.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/small_file.h"
#include "platform/tween/tween_track.h"
#include "session/boot_scene.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include "testing/test_runtime.h"
#include "testing/web_service_peer.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;
using testing::TestRuntime;

// Builds the manifest text line by line: name mainmenuscene, version 3 and the one scene
// LoginScene give "velmora-bundle 1", "name mainmenuscene", "version 3" and "scene LoginScene",
// each ended by a newline. The scenes keep the order given, which the tests on scene order rely
// on.
std::string Manifest(std::string_view name, int version, std::initializer_list<std::string_view> scenes) {
  std::string text = "velmora-bundle 1\nname " + std::string(name) + "\nversion " + std::to_string(version) + "\n";
  for (std::string_view scene : scenes) text += "scene " + std::string(scene) + "\n";
  return text;
}

// These versions must equal kBuiltInMenuVersion and kBuiltInGameVersion, since the boot takes both
// texts as its built-in bundles. Together they name 3 + 2 = 5 scenes, the count the first boot
// test expects.
const std::string kMenu = Manifest("mainmenuscene", 1, {"LoginScene", "MainMenu_new", "ConnectRoom"});
const std::string kGames = Manifest("allgamescenes", 1003, {"GameTLMN", "GamePhom"});

// The second case puts ingame first, pads the numbers with blanks and newlines, and nests one
// mainmenu ahead of another. It must read 2 and 7, so the first mainmenu in document order wins
// over the 9, whatever its depth.
TEST(VersionFile, ReadsTheFirstMainmenuAndIngameElements) {
  struct Case {
    const char* text;
    bool ok;
    // The defaults let the failing cases leave the versions out; they are compared only when ok is
    // true.
    int mainmenu = 0;
    int ingame = 0;
  };
  const Case cases[] = {
      {"<v><mainmenu>3</mainmenu><ingame>1004</ingame></v>", true, 3, 1004},
      {"<v><ingame> 7 </ingame><x><mainmenu>\n2\n</mainmenu></x><mainmenu>9</mainmenu></v>", true, 2, 7},
      {"<v><mainmenu>3</mainmenu></v>", false},                        // no ingame
      {"<v><mainmenu>three</mainmenu><ingame>1</ingame></v>", false},  // not a number
      {"<v><mainmenu>-1</mainmenu><ingame>1</ingame></v>", false},     // not a version
      {"<v><mainmenu>99999999999</mainmenu><ingame>1</ingame></v>", false},
      {"<v><mainmenu>3</mainmenu><ingame>1</ingame>", false},  // not well-formed
      {"", false},
  };
  for (const Case& c : cases) {
    Expected<BundleVersions> read = LoadAssetBundle::ReadVersionFile(c.text);
    // A fatal check, because the lines below dereference the result.
    ASSERT_EQ(read.HasValue(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(read->mainmenu, c.mainmenu) << c.text;
      EXPECT_EQ(read->ingame, c.ingame) << c.text;
    }
  }
  // Well-formed and with good versions, so its size is the only reason to refuse it: 5000 blanks
  // alone exceed the 4096 bytes of kMaxVersionFileBytes.
  std::string huge = "<v><mainmenu>3</mainmenu><ingame>1</ingame>" + std::string(5000, ' ') + "</v>";
  EXPECT_FALSE(LoadAssetBundle::ReadVersionFile(huge).HasValue());
}

// The sixth delay would be 64 by doubling and is cut to 60, where it stays.
TEST(RetryDelay, DoublesFromTwoSecondsUpToAMinute) {
  const double expected[] = {2, 4, 8, 16, 32, 60, 60, 60};
  for (int failures = 1; failures <= 8; ++failures) {
    EXPECT_EQ(LoadAssetBundle::RetryDelay(failures), expected[failures - 1]) << failures;
  }
  // A long outage must not break the delay: an integer doubled 1000 times would overflow long
  // before the cap was applied to it.
  EXPECT_EQ(LoadAssetBundle::RetryDelay(1000), 60);
}

// A boot on the virtual clock: asset root and cache in fresh directories, a recording
// device, and the scenes the bundles name registered as empty scenes. One at a time: a
// process has one runtime.
class BootRun {
 public:
  // With no argument the run has a data directory of its own and so an empty cache. A test that
  // passes one can let a second boot find what an earlier boot or the test itself left in the
  // cache.
  explicit BootRun(const TempDir* data = nullptr) : data_(data != nullptr ? data : &own_data_) {
    WriteAsset("bundles/mainmenuscene", kMenu);
    WriteAsset("bundles/allgamescenes", kGames);
    // The cast relies on the device service being the one this factory makes, so it has to be
    // asked for here, before the boot scene uses the device.
    device_ = static_cast<ScriptedDevice*>(&rt->Service<Device>([] { return new ScriptedDevice; }));
    for (const char* scene : {"LoginScene", "MainMenu_new", "ConnectRoom", "GameTLMN", "GamePhom"}) {
      rt->RegisterScene(scene, [](Runtime&) {});
    }
  }

  // Creates the missing parent directories and replaces a file that is already there, which is how
  // a test breaks a built-in bundle. The stream is a temporary, closed at the end of the
  // statement, so the boot finds the complete text.
  void WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((assets_.Path() / relative).parent_path());
    std::ofstream(assets_.Path() / relative) << text;
  }

  // Starts the boot scene with the download base `base` ("" for none) and the bundle
  // versions of the settings.
  LoadAssetBundle* Start(const std::string& base, int menuVersion = 1, int gameVersion = 1003) {
    // The values go through Settings as text, so a run also covers BootSettingsFrom turning them
    // back into numbers; the version checks below confirm it.
    Settings settings;
    settings.Set("download.base_url", base);
    settings.Set("download.menu_version", std::to_string(menuVersion));
    settings.Set("download.game_version", std::to_string(gameVersion));
    RegisterBootScene(rt.rt(), BootSettingsFrom(settings, assets_.Path(), data_->Path()));
    rt->LoadScene(kBootScene);
    rt.Step();  // built and woken; it starts with the next frame
    LoadAssetBundle* boot = LoadAssetBundle::instance.Get();
    EXPECT_NE(boot, nullptr);
    // An EXPECT does not leave the function, and gtest's ASSERT cannot be used in one that returns
    // a value, so the null case is skipped by hand.
    if (boot != nullptr) {
      EXPECT_EQ(boot->MENU_VERSION, menuVersion);
      EXPECT_EQ(boot->GAME_VERSION, gameVersion);
    }
    return boot;
  }

  // The boot caches in the "bundles" directory below the data directory; this path has to follow
  // if that place changes.
  std::filesystem::path CacheFile(std::string_view name, int version) const {
    return LoadAssetBundle::CachePath(data_->Path() / "bundles", name, version);
  }

  TestRuntime rt;
  ScriptedDevice* device_ = nullptr;

 private:
  TempDir assets_;
  TempDir own_data_;
  // Points at own_data_ or at the caller's directory, which must then outlive this run.
  const TempDir* data_;
};

// Answers `path` with `reply` and everything else with 404.
WebServicePeer::Handler Serve(std::string path, WebServiceReply reply) {
  // The path and reply are captured by value, because the handler is called after Serve has
  // returned. Since the other paths get 404, a test that serves only a bundle also has a version
  // fetch that fails, and its versions stay those passed to Start.
  return [path, reply](const WebServiceRequest& request) {
    return request.raw_path == path ? reply : WebServiceReply::Text("", 404);
  };
}

// The eight seconds are the start-up wait of 6 s plus the first poll interval of 2 s. The boot
// starts in the first Step below, and the runs after it add up to 5.9, 6.1, 7.9 and 8.1 s, one
// check on either side of each limit.
TEST(Boot, BuiltInBundlesOpenTheLoginScreenAtTheFirstPollAfterEightSeconds) {
  WebServicePeer peer;
  BootRun run;
  TestRuntime& rt = run.rt;
  LoadAssetBundle* boot = run.Start(peer.Url("/download"));
  rt.Step();
  EXPECT_EQ(rt->CurrentSceneName(), kBootScene);

  // The movie plays and the screen is set up; both local bundles load at once.
  ASSERT_EQ(run.device_->movies_requested().size(), 1u);
  EXPECT_EQ(run.device_->movies_requested()[0].filename(), "intro720.mp4");
  EXPECT_EQ(run.device_->GetScreenSize(), (ScreenSize{640, 960, true}));
  EXPECT_EQ(run.device_->GetScreenSleep(), ScreenSleep::Never);
  EXPECT_EQ(run.device_->FramesPerSecond(), 30);
  // Two frames are enough for both bundles because their versions are the built-in ones and
  // nothing waits for the network.
  rt.Step(2);
  EXPECT_TRUE(boot->LoadMenu);
  EXPECT_TRUE(boot->LoadAllGame);
  EXPECT_EQ(boot->scenes.size(), 5u);
  EXPECT_TRUE(rt.log().Contains("LOAD LOCAL "));

  // The object is kept by reference because the loading text is looked at again after the login
  // scene has opened.
  SceneObject& text = boot->LoadText->Object();
  rt.RunFor(5.9);
  EXPECT_FALSE(text.ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_TRUE(text.ActiveSelf()) << "the loading text shows after 6 s";
  EXPECT_TRUE(boot->LoadText->IsPlaying());

  rt.RunFor(1.8);
  EXPECT_EQ(rt->CurrentSceneName(), kBootScene) << "nothing opens before the first poll";
  EXPECT_FALSE(boot->LOADCOMPLETED);
  rt.RunFor(0.2);
  EXPECT_EQ(rt->CurrentSceneName(), "LoginScene");
  EXPECT_TRUE(boot->LOADCOMPLETED);
  EXPECT_FALSE(text.ActiveSelf());
  // The boot stays for the rest of the run and polls no more.
  EXPECT_EQ(LoadAssetBundle::instance.Get(), boot);
  // The poll is a repeating call by name, so a pending call here would mean that it was not
  // cancelled when the scene was opened.
  EXPECT_FALSE(boot->IsAnyCallPending());
  // The version file is fetched whatever the versions are, so its path is the one request allowed.
  for (const WebServiceRequest& request : peer.Requests()) {
    EXPECT_EQ(request.raw_path, "/download/version.xml") << "no bundle comes over the network";
  }
}

// Guards against opening the scene by a fixed place in the list. The games come from disk and the
// menu 300 ms late, so scenes ends as GameTLMN, GamePhom, MainMenu_new, LoginScene: the login
// screen is at index 3, and not even first in its own bundle.
TEST(Boot, TheLoginScreenOpensEvenWhenTheGamesBundleFinishedFirst) {
  WebServicePeer peer;
  WebServiceReply late = WebServiceReply::Text(Manifest("mainmenuscene", 2, {"MainMenu_new", "LoginScene"}));
  late.delay = 300ms;
  peer.SetHandler(Serve("/download/mainmenuscene", late));
  BootRun run;
  LoadAssetBundle* boot = run.Start(peer.Url("/download"), 2, 1003);
  // The answer comes from the peer, so the test waits for the flag instead of a fixed number of
  // frames.
  ASSERT_TRUE(run.rt.PumpUntil([&] { return boot->LoadMenu; }));
  EXPECT_EQ(boot->scenes.front(), "GameTLMN") << "the games bundle finished first";
  // Enough from any moment: even counted from the start of the boot, 8.1 s would reach the first
  // poll.
  run.rt.RunFor(8.1);
  EXPECT_EQ(run.rt->CurrentSceneName(), "LoginScene");
}

TEST(Boot, ADownloadIsCachedUnderItsVersionReplacingOlderCopies) {
  WebServicePeer peer;
  const std::string menu2 = Manifest("mainmenuscene", 2, {"LoginScene", "MainMenu_new"});
  peer.SetHandler(Serve("/download/mainmenuscene", WebServiceReply::Text(menu2)));
  BootRun run;
  // The boot has not run yet, so the cache directory is made here to hold the older copy.
  std::filesystem::create_directories(run.CacheFile("mainmenuscene", 1).parent_path());
  std::ofstream(run.CacheFile("mainmenuscene", 1)) << kMenu;

  LoadAssetBundle* boot = run.Start(peer.Url("/download"), 2, 1003);
  ASSERT_TRUE(run.rt.PumpUntil([&] { return boot->LoadMenu && boot->LoadAllGame; }));
  // The cached text must equal the download byte for byte, and the copy of version 1 must be gone,
  // so a bundle name keeps one version in the cache.
  EXPECT_EQ(ReadSmallFile(run.CacheFile("mainmenuscene", 2), 1 << 16), menu2);
  EXPECT_FALSE(std::filesystem::exists(run.CacheFile("mainmenuscene", 1)));
  EXPECT_TRUE(run.rt.log().Contains("URL : " + peer.Url("/download/mainmenuscene")));
  EXPECT_TRUE(run.rt.log().Contains("DOWNLOAD COMPLETE"));
  EXPECT_TRUE(run.rt.log().Contains("Finished loading scene in "));
}

// The cached copy and the peer's answer both carry version 3 but list different scenes, so the
// scene list tells which one was used. The blocks end the first run before the second begins, as a
// process has one runtime; the data directory outside them is what the two share.
TEST(Boot, ACachedCopyOfTheVersionIsUsedWithoutADownloadAndABadOneIsDropped) {
  WebServicePeer peer;
  const std::string fresh = Manifest("mainmenuscene", 3, {"LoginScene"});
  peer.SetHandler(Serve("/download/mainmenuscene", WebServiceReply::Text(fresh)));
  TempDir data;
  std::filesystem::path cached = LoadAssetBundle::CachePath(data.Path() / "bundles", "mainmenuscene", 3);
  std::filesystem::create_directories(cached.parent_path());
  {
    std::ofstream(cached) << Manifest("mainmenuscene", 3, {"MainMenu_new", "LoginScene"});
    BootRun run(&data);
    LoadAssetBundle* boot = run.Start(peer.Url("/download"), 3, 1003);
    ASSERT_TRUE(run.rt.PumpUntil([&] { return boot->LoadMenu && boot->LoadAllGame; }));
    EXPECT_EQ(boot->scenes, (std::vector<std::string>{"MainMenu_new", "LoginScene", "GameTLMN", "GamePhom"}));
    // Leaves time for a stray download to reach the peer before its requests are looked at.
    run.rt.RunFor(0.5);
    for (const WebServiceRequest& request : peer.Requests()) {
      EXPECT_NE(request.raw_path, "/download/mainmenuscene") << "a cache hit downloads nothing";
    }
  }
  {
    // The file name still says version 3, so the boot picks this copy up and finds the fault only
    // on parsing. It must then drop the copy, download the bundle and put the good text in the
    // same place.
    std::ofstream(cached) << "not a manifest";
    BootRun run(&data);
    LoadAssetBundle* boot = run.Start(peer.Url("/download"), 3, 1003);
    ASSERT_TRUE(run.rt.PumpUntil([&] { return boot->LoadMenu; }));
    EXPECT_TRUE(run.rt.log().Contains("cached copy dropped"));
    // The games bundle is read from disk while the menu waits for the network, so the menu bundle
    // is the last entry.
    EXPECT_EQ(boot->ListBundles.back().scenes, std::vector<std::string>{"LoginScene"});
    EXPECT_EQ(ReadSmallFile(cached, 1 << 16), fresh);
  }
}

TEST(Boot, AFailedDownloadIsTriedAgainAfterTwoThenFourSeconds) {
  WebServicePeer peer;
  std::mutex mutex;
  int menu_requests = 0;
  peer.SetHandler([&](const WebServiceRequest& request) {
    if (request.raw_path != "/download/mainmenuscene") return WebServiceReply::Text("", 404);
    // The lock keeps the count right if the peer answers requests on more than one thread.
    std::lock_guard lock(mutex);
    // Requests 1 and 2 get 503 and the third gets the bundle, so there are exactly two waits to
    // measure.
    if (++menu_requests <= 2) return WebServiceReply::Text("busy", 503);
    return WebServiceReply::Text(Manifest("mainmenuscene", 5, {"LoginScene"}));
  });
  BootRun run;
  TestRuntime& rt = run.rt;
  LoadAssetBundle* boot = run.Start(peer.Url("/download"), 5, 1003);

  std::vector<double> failed_at;
  // Notes the game time at which each failure is first seen in the log. If the first comes at time
  // t, the second try starts no sooner than t + 2 and the third no sooner than t + 6, which is the
  // bound checked below.
  ASSERT_TRUE(rt.PumpUntil([&] {
    size_t failures = rt.log().Count("mainmenuscene 5 not fetched");
    while (failed_at.size() < failures) failed_at.push_back(rt->Clock().game_time);
    return boot->LoadMenu;
  }));
  ASSERT_EQ(failed_at.size(), 2u);
  EXPECT_TRUE(rt.log().Contains("trying again in 2 s"));
  EXPECT_TRUE(rt.log().Contains("trying again in 4 s"));
  EXPECT_GE(rt->Clock().game_time - failed_at[0], 2 + 4) << "the tries wait 2 s, then 4 s";
  EXPECT_EQ(boot->scenes.back(), "LoginScene");
  // The first poll may already have passed with the menu still absent, so this also shows that
  // polling goes on until both bundles are there.
  rt.RunFor(8);
  EXPECT_EQ(rt->CurrentSceneName(), "LoginScene");
}

// A rejected body, unlike a failed transfer, is not retried: the boot logs an error and reads the
// built-in bundle, so LoadAllGame still becomes true.
TEST(Boot, ARejectedDownloadFallsBackToTheBuiltInBundle) {
  struct Case {
    const char* what;
    std::string body;
  };
  // Version 7 of allgamescenes is asked for. The last two bodies are well-formed and differ from
  // it in one point each, the name or the version. The first is a correct manifest padded past
  // SceneBundle::kMaxBytes.
  const Case cases[] = {
      {"too large", Manifest("allgamescenes", 7, {"GamePhom"}) + std::string(SceneBundle::kMaxBytes, '#')},
      {"not a manifest", "<html>gateway</html>"},
      {"another bundle", Manifest("mainmenuscene", 7, {"LoginScene"})},
      {"another version", Manifest("allgamescenes", 8, {"GamePhom"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WebServicePeer peer;
    peer.SetHandler(Serve("/download/allgamescenes", WebServiceReply::Text(c.body)));
    BootRun run;
    LoadAssetBundle* boot = run.Start(peer.Url("/download"), 1, 7);
    ASSERT_TRUE(run.rt.PumpUntil([&] { return boot->LoadAllGame; }));
    EXPECT_TRUE(run.rt.log().Contains("DOWNLOAD FAIL"));
    EXPECT_TRUE(run.rt.log().Contains(LogLevel::Error, "allgamescenes 7 rejected"));
    // The entry carries 1003, the version really loaded, and not the 7 that was asked for.
    EXPECT_EQ(boot->ListBundles.back().version, 1003) << "the built-in bundle";
    EXPECT_FALSE(std::filesystem::exists(run.CacheFile("allgamescenes", 7)));
    size_t downloads = 0;
    // Adds 1 for a matching path and 0 otherwise, which leaves the version file requests out of
    // the count.
    for (const WebServiceRequest& request : peer.Requests()) downloads += request.raw_path == "/download/allgamescenes";
    EXPECT_EQ(downloads, 1u) << "a rejected bundle is not asked again";
  }
}

// The new versions reach the fields and the log but not the loads of this run. Both bundles start
// as built-in ones, so the menu entry in the list is still version 1 when MENU_VERSION is already
// 4.
TEST(Boot, TheVersionFileUpdatesTheVersionsAndIsRetriedAfterAFailure) {
  WebServicePeer peer;
  std::mutex mutex;
  int version_requests = 0;
  peer.SetHandler([&](const WebServiceRequest& request) {
    if (request.raw_path != "/download/version.xml") return WebServiceReply::Text("", 404);
    std::lock_guard lock(mutex);
    if (++version_requests == 1) return WebServiceReply::Text("", 500);
    return WebServiceReply::Text("<version><mainmenu>4</mainmenu><ingame>1010</ingame></version>");
  });
  BootRun run;
  TestRuntime& rt = run.rt;
  LoadAssetBundle* boot = run.Start(peer.Url("/download"));
  // Negative means that no failure has been seen yet; the pump sets it once, at the first frame
  // that shows one.
  double failed_at = -1;
  ASSERT_TRUE(rt.PumpUntil([&] {
    if (failed_at < 0 && rt.log().Contains("version file not fetched")) failed_at = rt->Clock().game_time;
    return boot->MENU_VERSION == 4;
  })) << rt.log().Text();
  EXPECT_GE(rt->Clock().game_time - failed_at, 2.0);
  EXPECT_EQ(boot->GAME_VERSION, 1010);
  EXPECT_TRUE(rt.log().Contains("MENU : 4"));
  EXPECT_TRUE(rt.log().Contains("ALL GAME : 1010"));
  // The bundle loads already running kept the versions of the start.
  EXPECT_EQ(boot->ListBundles.front().version, 1);
}

// A text that arrives but does not parse is final, unlike the failed fetch in the test above, and
// neither version changes.
TEST(Boot, AVersionFileThatDoesNotParseKeepsTheVersions) {
  WebServicePeer peer;
  peer.SetHandler(Serve("/download/version.xml", WebServiceReply::Text("<version><mainmenu>4</main")));
  BootRun run;
  LoadAssetBundle* boot = run.Start(peer.Url("/download"));
  ASSERT_TRUE(run.rt.PumpUntil([&] { return run.rt.log().Contains("version file not read"); }));
  EXPECT_TRUE(run.rt.log().Contains(LogLevel::Error, "version file not read"));
  EXPECT_TRUE(run.rt.log().Contains(LogLevel::Error, "<version><mainmenu>4</main")) << "the text comes first";
  EXPECT_EQ(boot->MENU_VERSION, 1);
  EXPECT_EQ(boot->GAME_VERSION, 1003);
  // Longer than the 2 s after which a failed fetch would be tried again. Both bundles are built
  // in, so the one request counted is the version file.
  run.rt.RunFor(3);
  EXPECT_EQ(peer.RequestCount(), 1u) << "an answer that does not parse is not asked again";
}

// The replaced text lacks the header, name and version lines. The built-in bundle is the last
// resort, so LoadAllGame stays false, and at 12 s several polls have passed without opening a
// scene.
TEST(Boot, ABrokenBuiltInBundleKeepsTheBootWaiting) {
  BootRun run;
  run.WriteAsset("bundles/allgamescenes", "scene GamePhom\n");
  LoadAssetBundle* boot = run.Start("");
  run.rt.RunFor(12);
  EXPECT_TRUE(boot->LoadMenu);
  EXPECT_FALSE(boot->LoadAllGame);
  EXPECT_TRUE(run.rt.log().Contains(LogLevel::Error, "built-in bundle allgamescenes"));
  EXPECT_EQ(run.rt->CurrentSceneName(), kBootScene);
}

// Reads the real assets, so changing a shipped bundle's version without the matching built-in
// constant shows up here.
TEST(ShippedBundles, BothParseAsTheirBuiltInVersionsWithTheLoginScreenFirst) {
  std::filesystem::path root = velmora::testing::SourceRoot() / "assets" / "bundles";
  struct Case {
    std::string_view name;
    int version;
  };
  for (Case c : {Case{LoadAssetBundle::kMenuBundle, 1}, Case{LoadAssetBundle::kGameBundle, 1003}}) {
    std::optional<std::string> text = ReadSmallFile(root / c.name, SceneBundle::kMaxBytes);
    // Fatal checks, because the text and then the bundle are dereferenced right after them.
    ASSERT_TRUE(text) << c.name;
    Expected<SceneBundle> bundle = SceneBundle::Parse(*text);
    ASSERT_TRUE(bundle) << bundle.ErrorMessage();
    EXPECT_EQ(bundle->name, c.name);
    EXPECT_EQ(bundle->version, c.version);
  }
  EXPECT_EQ(SceneBundle::Parse(*ReadSmallFile(root / "mainmenuscene", 1 << 16))->scenes.front(), "LoginScene");
}

}  // namespace
}  // namespace velmora
