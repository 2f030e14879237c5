#pragma once
// The hub's part of the login scene: the object tree of HudMessage with everything it
// switches, sizes and fills (popups, overlay, result popup, alert strip, music players,
// lobby panels), and the login panel it opens when it starts.
//
//   HudMessage            the hub (kept across screens once it has started)
//     Alert               alert strip: BG, Message; a slide and a fade track
//     SmallPopup          BG, Main (Box, Title, Content, BtnOK)
//     BigPopup            BG, Main (Box, Title, Content, BtnOK, BtnClose)
//     PanelResult         BG, Main (Box, Title, Content, Win, Lose, BtnClose)
//     Loading             Black, BtnClose
//     FireSprite, Music, GameMusic/Music <i>, GSConnection, MiniGameButton
//     TaiXiuMini, SlotPanel, LuckyWheel (Main, PanelMua), OnlineReward (Main: Box, TimeSlider, BtnClose)
//   FBMANAGER             the login panel; its box "Main" is the login screen's to fill
//
// Clips come from the resource index by the paths below; a missing clip plays nothing.

#include <string_view>

namespace velmora {

class HudMessage;
class Runtime;

inline constexpr std::string_view kHudOpenClip = "Sounds/Hud/swipe_open";
inline constexpr std::string_view kHudCloseClip = "Sounds/Hud/swipe_close";
inline constexpr std::string_view kHudWinClip = "Sounds/Hud/win";
inline constexpr std::string_view kHudLoseClip = "Sounds/Hud/lose";
inline constexpr std::string_view kHudFireworkClip = "Sounds/Hud/firework";
inline constexpr std::string_view kHudMusicClip = "Sounds/Hud/music";
// Every clip in this folder gets one table music player, in path order.
inline constexpr std::string_view kGameMusicFolder = "Sounds/GameMusic";

// The alert strip slides in, stays, then fades out and hides itself: shown for
// kAlertHoldSeconds + kAlertFadeSeconds in all.
inline constexpr double kAlertSlideSeconds = 0.3;
inline constexpr double kAlertHoldSeconds = 2.5;
inline constexpr double kAlertFadeSeconds = 0.5;

// Builds the tree in the scene being built and returns the hub. Call it from the login
// scene's builder: the hub wakes with its configuration in place.
HudMessage* BuildLoginSceneHud(Runtime& runtime);

}  // namespace velmora
