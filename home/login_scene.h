#pragma once
// The login scene "LoginScene": the UI hub's tree (minigames/login_scene_hud.h), the persistent
// sound and effects services (ui/ui_services_builder.h; a later visit's copies give way to
// the first), the login screen FBManager filling the hub's login panel, the ads object
// (facade and wrapper, kept across scenes once started) and the behaviourless
// FacebookController.
//
//   FBMANAGER                 FBManager
//     Main
//       Title                 language entry 0
//       MainFBLogin           social sub-panel: Hello (5), NameFB, Avatar,
//                             BtnLogin (7), BtnStartGame (6), BtnLogout (8), BtnShare (9),
//                             BtnInvite (10), BtnGuest (1)
//       MainNormalLogin       guest sub-panel: NameCaption (2), NameHint (3), InputName,
//                             AvailableName, BtnStart (4), BtnBack
//       Language              the language chooser; its label shows the choice
//       BtnClose              asks whether to quit
//   SoundManager              SoundManager (three short sources, loop, music)
//   NoticeManager             NoticeManager (four effect templates)
//   Ads                       ZQAdsController, MediationAds
//   FacebookController
//
// The numbers are the language entries the labels show: LoginLanguage holds entries 0 to 10
// in order (the other login entries belong to the hub's popups and the chooser's own text).

#include <string_view>

namespace velmora {

class FBManager;
class Runtime;

// The font name put on the login labels for Khmer.
inline constexpr std::string_view kKhmerFontName = "Fonts/Khmer";

// Builds the scene into the runtime (call from the scene's builder) and returns the screen.
FBManager* BuildLoginScene(Runtime& runtime);
// Registers "LoginScene" with BuildLoginScene.
void RegisterLoginScene(Runtime& runtime);

}  // namespace velmora
