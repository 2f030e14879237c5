#pragma once
// The games of the home screen's carousel. The two requests its Play and Create buttons
// send (MainMenu::onClickPlay / onClickCreateRoom) are built in session/room_requests.h;
// the session's lobby handler takes the answers.

#include <optional>
#include <string>
#include <string_view>

#include "platform/gameclient/key_value_object.h"

namespace velmora {

// What a carousel item stands for.
struct CarouselGame {
  std::string_view name;  // the item's object name
  int gameKind;           // TypeGame number
  int maxPlayer;          // seat count
  bool quickGame;         // Play asks for a quick game (else: not yet offered)
};

// The carousel item of that name; none for names this version does not know.
std::optional<CarouselGame> FindCarouselGame(std::string_view itemName);

}  // namespace velmora
