#pragma once
// Scene builders of the home screen's game carousel and rules panel, profile and avatar
// picker, for the home screen's builder to call. Each builds under the object it is given;
// buttons call their methods by name on the component's own object (the carousel's and
// the rules panel's on the home screen's object, MainMenu's).

namespace velmora {

class AvatarChange;
class MainMenu;
class PlayerInfo;
class SceneObject;

// The carousel's item names, in the order it shows them.
inline constexpr const char* kCarouselItems[] = {"TLMN", "PHOM", "MAUBINH", "CATTE", "CAO",
                                                 "XIDACH", "XIPE", "XITO", "TAIXIU"};
// Width of one carousel item, and of the carousel's view.
inline constexpr float kCarouselItemWidth = 200;
inline constexpr float kCarouselViewWidth = 600;

// "Carousel" (the scroll view) with "Games" (MenuGameCenter) and its items, the Play and
// Create buttons, "LawPanel" with "GAMELAW", and the hidden "UPDATEPANEL", wired to the
// MainMenu on `home` (added when missing).
MainMenu* BuildGameCarousel(SceneObject& home);

// "PlayerInfo": the header, "PlayerinfoPanel", "ChangeNamePanel" and "PanelInput". Sets the
// home screen's `_playerInfo` when `parent` carries MainMenu.
PlayerInfo* BuildPlayerInfo(SceneObject& parent);

// "AvatarChange" with "AvatarChangePanel"; its atlas is the sprite folder "AvatarAtlas".
// Registers the item template "Home/AvatarItem" when absent.
AvatarChange* BuildAvatarChange(SceneObject& parent);

}  // namespace velmora
