/*
 * Copies a game's results between records, works out the win rate and writes the row's labels.
 */
#include "legacy/portal/game_result_model.h"

namespace velmora {

void GameResultModel::SetInforGame(const GameResultModel& other) {
  gameKind = other.gameKind;
  nameGame = other.nameGame;
  numberWin = other.numberWin;
  numberLose = other.numberLose;
  numberDraw = other.numberDraw;
  elo = other.elo;
}

std::string GameResultModel::WinRateText() const {
  // In 64 bits: the counts come from the server, and their sum or 100 × wins must not
  // overflow.
  int64_t total = int64_t{numberWin} + numberLose + numberDraw;
  if (total == 0) return "100%";
  // Integer division drops the fraction: 2 wins, 1 loss and no draws give 200 / 3, shown as "66%".
  return std::to_string(int64_t{100} * numberWin / total) + "%";
}

void GameResultModel::ShowData() {
  auto show = [](const Handle<Label>& label, std::string text) {
    // Labels that are not set are skipped, so a record without a row can be shown harmlessly.
    if (Label* l = label.Get()) l->SetText(std::move(text));
  };
  show(textNameGame, nameGame);
  show(textWin, std::to_string(numberWin));
  show(textLose, std::to_string(numberLose));
  show(textDraw, std::to_string(numberDraw));
  show(textPresenWin, WinRateText());
}

}  // namespace velmora
