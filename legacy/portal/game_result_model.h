#pragma once
// GameResultModel: one game's results in the older portal's user record and, placed from
// a row template with its labels, the view of one result row. Records read from a reply
// have no labels.

#include <cstdint>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"

namespace velmora {

class GameResultModel : public Component {
 public:
  int32_t score = 0;
  int32_t gameKind = 0;  // the game's id
  std::string nameGame;
  int32_t elo = 0;
  int32_t numberWin = 0;
  int32_t numberLose = 0;
  int32_t numberDraw = 0;
  int32_t numberGiveup = 0;

  Handle<Label> textNameGame;
  Handle<Label> textWin;
  Handle<Label> textLose;
  Handle<Label> textDraw;
  Handle<Label> textPresenWin;

  // Copies the game, its name, the counts and the rating; the give-ups and the score stay.
  void SetInforGame(const GameResultModel& other);
  // Writes the row's labels: the name, the three counts and the win rate.
  void ShowData();
  // 100 × wins / (wins + losses + draws), truncated, with "%"; "100%" before any game.
  std::string WinRateText() const;

 protected:
  void OnStart() override { ShowData(); }
};

}  // namespace velmora
