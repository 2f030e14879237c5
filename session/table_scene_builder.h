#pragma once
// TableSceneBuilder: what the card tables' scene builders share: objects, sprites of the
// table's atlas, labels and buttons placed under a parent, the result sprites looked up by
// name, and the in-table services every table scene carries (the chat with its two bubble
// templates, the turn marker, the next-round effect and its sound, the player-info panel, the
// room-settings dialog, the invite panel, the slide-out table menu and the spectator banner).

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/vec.h"

namespace velmora {

class CardSeat;
class ChatController;
class InputField;
class Label;
class OutGamePlayManager;
class Runtime;
class SceneObject;
class SeatMarkers;
class SettingGameCard;
class Sprite;
class TurnRing;

// The top bar every table shows, from the screen's centre: the leave button at the left
// end, the settings button at the right end and up to four room labels between them, each
// clear of the buttons' 120-wide faces; the table menu's button, 40 high, under the leave
// button and above the five-seat tables' upper left seat (its top at y 370).
struct TableTopBar {
  static constexpr Vec3 kLeave{-255, 445, 0};
  static constexpr Vec3 kSetting{255, 445, 0};
  static constexpr Vec3 kMenu{-255, 394, 0};
  static constexpr std::array<Vec3, 4> kLabels = {Vec3{-130, 445, 0}, Vec3{-40, 445, 0}, Vec3{40, 445, 0},
                                                  Vec3{130, 445, 0}};
};

class TableSceneBuilder {
 public:
  TableSceneBuilder(Runtime& runtime, std::string atlas) : rt_(runtime), atlas_(std::move(atlas)) {}

  // An object at `position` in its parent; a root (no parent) at `position` from the screen's
  // centre, where the table is laid out around.
  SceneObject* Object(const std::string& name, SceneObject* parent, Vec3 position = {}, bool active = true);
  // A sprite of the table's atlas.
  Sprite* AddSprite(const std::string& name, SceneObject* parent, Vec3 position, const std::string& sprite,
                    bool active = true);
  Label* AddLabel(const std::string& name, SceneObject* parent, Vec3 position, bool active = true);
  // A button face named and drawn `name` that calls `method` on `target` when pressed (no
  // target: the table binds it later); with a child label named `caption` when one is given.
  SceneObject* AddButton(const std::string& name, SceneObject* parent, Vec3 position, SceneObject* target,
                         const std::string& method, std::string_view caption = {}, bool active = false);
  // The chat, the in-table manager with its turn marker under `root`, the next-round effect
  // (a template at `nextRoundPath` that goes after 2 s; none for a table without one) and
  // its sound, the player-info panel ("InfoPlayer") and the room-settings dialog: the
  // table's own `roomSettings`, else a plain one ("Settings"); both hidden. Then the invite
  // panel ("InvitePanel", hidden) and, on the table's canvas (kTableCanvas), the slide-out
  // menu ("Menu": its settings, invite and close items) with its button "BtnMenu" at
  // TableTopBar::kMenu calling `menuOpener` on it, and the hidden spectator banner
  // ("Audience").
  OutGamePlayManager* AddInTableServices(SceneObject* root, const std::string& nextRoundPath = {},
                                         std::optional<ClipAsset> nextRoundSound = std::nullopt,
                                         SettingGameCard* roomSettings = nullptr,
                                         const std::string& menuOpener = "OpenMenu");
  // The room-settings dialog "SettingRoom" under `root`, hidden, over a backdrop that takes
  // every press beside its controls: the stake and the room password, the think times, the
  // seat counts 2 .. `seats`, OK and Close; with `xiDach`, the minimum and maximum bet in
  // place of the stake and password, no seat counts, and OK the dealer's confirm.
  SettingGameCard* AddRoomSettings(SceneObject* root, int seats, bool xiDach = false);
  // A field row of a dialog under `panel` at height `y`: the caption picture `caption` at
  // the left, the input box `name` at the right showing its text on a child label.
  InputField* AddInputRow(SceneObject* panel, const std::string& caption, const std::string& name, float y,
                          int depth = 0);
  // What `chat` shows and is pressed through, under `root`: the buttons that open the chat
  // and the emotion panels and the buzz, both panels (closed, each over a backdrop that
  // closes it) and the strip of the newest line.
  void AddChatPanels(SceneObject* root, ChatController& chat);
  // A seat view Seat (a CardSeat) "Player<position>" at `at` under `parent`, its body "UI"
  // (shown when `uiShown`) holding the avatar, the name and money labels ("Name", "Coins")
  // and the hidden host and ready marks ("Host", "Ready").
  template <class Seat>
  Seat* AddCardSeat(SceneObject* parent, int position, Vec3 at, bool uiShown) {
    Seat* seat = Object("Player" + std::to_string(position), parent, at)->template AddComponent<Seat>();
    AddSeatBasics(*seat, uiShown);
    return seat;
  }
  void AddSeatBasics(CardSeat& seat, bool uiShown);
  // A press of the seat's avatar calls `method` on the seat.
  static void AddAvatarPress(CardSeat& seat, const std::string& method);
  // The seat's think-time ring "Time" under its body, draining radially, and the TurnRing
  // on the seat that drains it.
  TurnRing* AddTurnRing(CardSeat& seat);
  // The empty-seat marker ("None<p>", shown) and the locked-seat marker ("Lock<p>", hidden)
  // of every other seat p = 1.. under `root`, at that seat's position from the screen's
  // centre.
  void AddSeatMarkers(SceneObject* root, SeatMarkers& markers, std::span<const Vec3> seatPositions);
  // The room labels of the top bar, from the left at TableTopBar::kLabels: each named
  // label stored in its table field.
  void AddTopBarLabels(SceneObject* root, std::initializer_list<std::pair<Handle<Label>*, const char*>> labels);

 private:
  void AddInvitePanel(SceneObject* root, OutGamePlayManager& services);
  void AddTableMenu(SceneObject* root, OutGamePlayManager& services, const std::string& menuOpener);

  Runtime& rt_;
  std::string atlas_;
};

// The table's canvas: a root of the table scene above the table's widgets, holding the menu
// and the spectator banner.
inline constexpr const char* kTableCanvas = "TableCanvas";

// The face of a card template: a sprite of `atlas` showing the back, 80 × 110.
Sprite* AddCardBack(SceneObject& card, const std::string& atlas = "Deck");
// The money-alert template at `path` that the seats' flying amounts are made of: an
// object "FlyingMoney" with a label child "MONEY".
void AddMoneyTemplate(Runtime& runtime, const std::string& path);

// What every table's scene builder does first: into the scene being loaded, a root object
// `rootName` at the screen's centre holding the table T, which `build(builder, root,
// table)` then lays out with the table's atlas. The table, once built.
template <class T, class Build>
T* BuildTableScene(Runtime& runtime, const std::string& atlas, const std::string& rootName, Build build) {
  T* table = nullptr;
  runtime.BuildDeferred([&] {
    TableSceneBuilder b(runtime, atlas);
    SceneObject* root = b.Object(rootName, nullptr);
    table = root->template AddComponent<T>();
    build(b, root, table);
  });
  return table;
}

// The sprite `atlas`/`name` from the resources, or that name without a size when the
// resources have none.
std::optional<SpriteAsset> SpriteOrName(Runtime& runtime, const std::string& atlas, const std::string& name);

}  // namespace velmora
