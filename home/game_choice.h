#pragma once
// GameChoice: the home screen's Play and Create buttons and the rules panel. It sits on the
// home screen's object beside MainMenu, so the buttons and the carousel reach its methods
// by name there ("onClickPlay", "onClickCreateRoom", "ChangeLuatChoi", "onCloseLaw", ...).
// Both buttons act on the item the carousel has centred: they record the game kind and
// seat count in the play state and ask the game server for a quick game or a new room;
// the session's lobby handler takes the answers.

#include <optional>
#include <string>
#include <string_view>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"

namespace velmora {

class MenuGameCenter;
class SceneObject;

// What a carousel item stands for.
struct CarouselGame {
  std::string_view name;  // the item's object name
  int gameKind;           // TypeGame number
  int maxPlayer;          // seat count
  bool quickGame;         // Play asks for a quick game (else: not yet offered)
};

// The carousel item of that name; none for names this version does not know.
std::optional<CarouselGame> FindCarouselGame(std::string_view itemName);

// The request objects, from the play state.
KeyValueObject QuickGameRequest();
KeyValueObject CreateRoomRequest();

class GameChoice : public Component {
 public:
  Handle<MenuGameCenter> _CenterObject;
  // The notice that a game is not available in this version.
  Handle<SceneObject> UPDATEPANEL;
  Handle<Label> GAMELAW;
  Handle<SceneObject> LawPanel;
  bool isOpenLawPanel = true;

  static constexpr float kLawPanelClosedX = -380;
  static constexpr double kLawPanelSeconds = 1;

  void onClickPlay();
  void onClickCreateRoom();
  // Sends "RequestQuickGame".
  void QuickGame();
  // Loading overlay on, sends "CreateRoom".
  void CreateRoom();
  void onCloseUPD();
  // The rules label shows the named game's rules; a game without a text leaves it.
  void ChangeLuatChoi(std::string name);
  // Slides the rules panel out, or back in.
  void onCloseLaw();

  const MethodTable* Methods() const override;

 protected:
  // The screen starts with the rules panel closed.
  void OnStart() override { onCloseLaw(); }

 private:
  void Choose(bool play);
  std::string CenteredName() const;
};

}  // namespace velmora
