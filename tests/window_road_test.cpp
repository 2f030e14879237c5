// The client in a real window on a virtual X display: the boot opens the login screen, and
// a person's clicks and typing, arriving as the window's own SDL events at the places the
// buttons are drawn, sign in as a guest and reach the home screen. Skipped where Xvfb is not
// installed.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/app_scenes.h"
#include "app/placeholder_table.h"
#include "app/preference_saver.h"
#include "app/window_front_end.h"
#include "home/login_test_support.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/touch_area.h"
#include "session/game_server_connection.h"
#include "session/server_define.h"
#include "testing/game_server_peer.h"
#include "testing/local_lobby.h"
#include "testing/local_web_service.h"
#include "testing/source_root.h"
#include "testing/temp_dir.h"
#include "testing/test_runtime.h"
#include "testing/web_service_peer.h"
#include "testing/xvfb_display.h"

#ifdef __SANITIZE_ADDRESS__
// D-Bus keeps a connection buffer for the process's life: SDL never shuts D-Bus down. SDL
// may unload the D-Bus library at exit, leaving its frames without a module name, so what
// SDL's own D-Bus and video start-up allocated is matched by SDL's frames too.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:SDL_DBus\nleak:libSDL2\n";
}
#endif

namespace velmora {
namespace {

using namespace std::chrono_literals;

class WindowRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    display_ = testing::XvfbDisplay::Start(error);
    if (!display_) GTEST_SKIP() << "no virtual display (" << error << "): the window is not tried";
    setenv("DISPLAY", display_->Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // SDL's video, and the X and D-Bus libraries it loads, stay up for the rest of the
    // process: shut down, they drop (and unload) a little memory they never free, which the
    // leak checker would lay at the test's door.
    static const bool video_held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ASSERT_TRUE(video_held) << SDL_GetError();

    web_.SetHandler(service_.Handler());
    lobby_.AddRoom(LocalRoom{.id = 7, .game_kind = 3, .money = 5000, .players = {SampleAccounts::BotIds().front()}});
    Settings settings = DefaultSettings();
    settings.Set("gameserver.host", game_.Host());
    settings.Set("gameserver.port", std::to_string(game_.Port()));
    settings.Set("gameserver.reconnect_window_seconds", "0");
    settings.Set("web.base_url", web_.Url("/servicevelmora"));
    settings.Set("download.base_url", "");  // the built-in scene bundles
    SetCurrentSettings(settings);
    ServerDefine::Reload();
    SetPreferences(prefs_);
    login_test::ResetPlayState();

    t_.emplace();
    phone_.emplace(t_->rt());
    saver_.emplace(t_->rt());
    RegisterAppScenes(t_->rt(), BootSettings{testing::SourceRoot() / "assets", data_.Path() / "bundles", "", "", ""});
    RegisterPlaceholderTables(t_->rt());
    window_ = WindowFrontEnd::Open(t_->rt(), error);
    ASSERT_NE(window_, nullptr) << error;
    // As the app's main loop does: the window's events before each frame, the picture after.
    t_->rt().AddFrameHook(FramePhase::Early, [this] { window_->PumpEvents(); });
    t_->rt().AddFrameHook(FramePhase::Late, [this] { window_->Present(); });
  }

  void TearDown() override {
    if (!display_) return;
    window_.reset();
    saver_.reset();
    phone_.reset();
    t_.reset();
    GameServerConnection::ReleaseClients();
    GameServerConnection::SetPersistentData(nullptr);
    login_test::ResetPlayState();
    SetCurrentSettings(DefaultSettings());
    unsetenv("SDL_VIDEODRIVER");
  }

  testing::TestRuntime& t() { return *t_; }

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // A person's click on the object where the window shows it: the mouse comes over it,
  // goes down and comes up, as SDL events of the window.
  void ClickInWindow(const std::string& path) {
    SceneObject* object = t()->FindObject(path);
    ASSERT_NE(object, nullptr) << path;
    auto* area = object->GetComponent<TouchArea>();
    ASSERT_NE(area, nullptr) << path;
    std::optional<Vec2> center = area->HitCenter();
    ASSERT_TRUE(center) << path;
    const WindowView view = window_->View();
    const Vec2 pixel = view.fit.WorldToTarget(*center);
    const int x = static_cast<int>(pixel.x / view.pixels_per_point_x);
    const int y = static_cast<int>(pixel.y / view.pixels_per_point_y);
    const Uint32 id = SDL_GetWindowID(window_->Window());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = x;
    move.motion.y = y;
    Push(move);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event button{};
      button.type = type;
      button.button.windowID = id;
      button.button.button = SDL_BUTTON_LEFT;
      button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      button.button.clicks = 1;
      button.button.x = x;
      button.button.y = y;
      Push(button);
    }
    t().Step();
  }

  void TypeInWindow(const std::string& text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = SDL_GetWindowID(window_->Window());
    text.copy(typed.text.text, sizeof(typed.text.text) - 1);
    Push(typed);
    t().Step();
  }

  // How many colours a grid of the window's pixels shows, as presented last.
  size_t ColoursShown() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_->Window());
    if (surface == nullptr || SDL_LockSurface(surface) != 0) return 0;
    std::set<Uint32> colours;
    const int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; y += 8) {
      for (int x = 0; x < surface->w; x += 8) {
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes,
                    std::min<size_t>(static_cast<size_t>(bytes), sizeof pixel));
        colours.insert(pixel);
      }
    }
    SDL_UnlockSurface(surface);
    return colours.size();
  }

  std::unique_ptr<testing::XvfbDisplay> display_;
  SampleAccounts accounts_;  // outlive the peers that use them
  SampleWebService service_{{.client_key = DefaultSettings().Get("web.client_key"),
                             .digest_constant = DefaultSettings().Get("web.digest_constant")},
                            accounts_};
  GameServerPeer game_;
  LocalLobby lobby_{game_};
  WebServicePeer web_;
  testing::TempDir data_;
  std::shared_ptr<MemoryPreferenceStore> prefs_ = std::make_shared<MemoryPreferenceStore>();
  std::optional<testing::TestRuntime> t_;
  std::optional<login_test::ScriptedPhone> phone_;
  std::optional<PreferenceSaver> saver_;
  std::unique_ptr<WindowFrontEnd> window_;
};

TEST_F(WindowRoad, AGuestSignsInWithTheWindowsOwnEventsAndReachesTheHomeScreen) {
  t()->LoadScene("Boot");
  ASSERT_TRUE(t().PumpUntil([&] { return t()->CurrentSceneName() == "LoginScene"; }, 15s)) << t().log().Text();
  t().RunFor(1);  // the hub's opening effect
  EXPECT_GE(ColoursShown(), 3u) << "the window shows the login screen, not a blank surface";

  ClickInWindow("FBMANAGER/Main/MainFBLogin/BtnGuest");
  t().Step();
  ClickInWindow("FBMANAGER/Main/MainNormalLogin/InputName");
  TypeInWindow("Khách");
  ClickInWindow("FBMANAGER/Main/MainNormalLogin/BtnStart");
  ASSERT_TRUE(t().PumpUntil([&] { return t().log().Contains("scene loaded: MainMenu_new"); }, 15s))
      << t().log().Text();
  EXPECT_EQ(t()->CurrentSceneName(), "MainMenu_new");
  EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAME"), "Khách");
}

}  // namespace
}  // namespace velmora
