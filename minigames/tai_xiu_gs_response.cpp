/*
 * Applies one server message to the Tài Xỉu room. ExcuteCMD checks that the table is such a room,
 * decodes the command and data into a typed message within limits taken from the room's lists, and
 * then runs the branch for that type, which updates the room's fields and calls its display
 * methods. Dice can arrive before or after the room waits for them, and the hasDice and
 * awaitingDice flags link the two cases.
 */
#include "minigames/tai_xiu_gs_response.h"

#include <algorithm>

#include "minigames/game_tai_xiu_manager.h"
#include "minigames/tai_xiu_constants.h"
#include "minigames/tai_xiu_messages.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/loading_controller.h"
#include "web/account_state.h"

namespace velmora {

namespace M = TaiXiuMessage;

namespace {

// A message without sums hands the room an empty list in their place.
void ShowTotals(GameTaiXiuManager& room, const M::Totals& totals) {
  static const std::vector<int64_t> kUnchanged;
  room.ViewAllSumBet(totals.big, totals.small, totals.sums ? *totals.sums : kUnchanged);
}

}  // namespace

void TaiXiuGSResponse::ExcuteCMD(KeyValueObjectPtr dataObj, const std::string& cmd, GameManager& table) {
  Log::Info("cmd = " + cmd);
  // For a table of another kind the cast gives null, and the command ends here after being logged,
  // with gameManager unchanged.
  auto* room = dynamic_cast<GameTaiXiuManager*>(&table);
  if (room == nullptr) return;
  gameManager = room;
  TaiXiuLimits limits;
  // The smaller number wins: if the room lists only 10 bet values, the limit is 10 and not 17.
  limits.cells = std::min(kTaiXiuCells, static_cast<int>(room->listBetValue.size()));
  limits.chips = static_cast<int>(room->listChipToBet.size());
  std::optional<M::Any> message = DecodeTaiXiuMessage(cmd, dataObj.get(), limits);
  if (!message) return;
  std::visit(
      [room](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        // The state and times are set first, so ResetGame already runs with the new values.
        if constexpr (std::is_same_v<T, M::Reset>) {
          room->gameTXState = GameState::Idle;
          room->curentTime = m.time;
          room->maxTime = m.maxTime;
          room->ResetGame();
        } else if constexpr (std::is_same_v<T, M::Dice>) {
          // Leaves only the visitor, before any field is touched, so a message without dice keeps
          // the earlier result and hasDice as they were.
          if (!m.dice) return;
          std::copy(m.dice->begin(), m.dice->end(), room->diceResult.begin());
          room->hasDice = true;
          // Dice that come after the betting time ended open the waiting box.
          if (room->awaitingDice) {
            // Cleared so that a repeated dice message does not open the box a second time. If the
            // room was not waiting, the dice are only stored.
            room->awaitingDice = false;
            room->SetDiceRollResult(m.dice->at(0), m.dice->at(1), m.dice->at(2));
            room->ShowDiceRoll(true);
          }
        } else if constexpr (std::is_same_v<T, M::Bet>) {
          // A refused bet changes nothing on the table. An accepted one may come without a chip,
          // and then only the sums are refreshed.
          if (!m.success) return;
          room->ViewSumBetPlayer(m.playerSum);
          if (m.chip) room->CreateChipToTable(m.idUser, m.chip->first, m.chip->second);
          ShowTotals(*room, m.totals);
        } else if constexpr (std::is_same_v<T, M::WinLose>) {
          room->ShowMoneyWinMoneyPlayer(m.win, m.lose);
        } else if constexpr (std::is_same_v<T, M::SendMoney>) {
          if (room->templateGSResponse) {
            SceneObject* copy = room->GetRuntime().Instantiate(*room->templateGSResponse, Vec3{});
            // The copy is attached to the room's parent, which makes it a sibling of the room and
            // not its child.
            if (copy != nullptr) copy->SetParent(room->Object().Parent(), false);
          }
        } else if constexpr (std::is_same_v<T, M::DeleteAllBet>) {
          room->ViewSumBetPlayer(m.playerSum);
          room->DeleteChipBetOfPlayer(m.idUser);
          ShowTotals(*room, m.totals);
        } else if constexpr (std::is_same_v<T, M::Leave>) {
          // Any player who leaves is taken off the list, but the scene changes only if the id is
          // that of the local account.
          room->listPlayer.erase(m.idUser);
          if (AccountState::USER_INFO && m.idUser == AccountState::USER_INFO->userID) {
            if (LoadingController* loading = LoadingController::Instance()) loading->LoadScene("ConnectRoom");
          }
        } else if constexpr (std::is_same_v<T, M::TimeTable>) {
          room->gameTXState = m.started ? GameState::Started : GameState::Idle;
          room->curentTime = m.time;
          room->maxTime = m.maxTime;
          // The time fields are stored before the circle is drawn and the countdown starts.
          room->SetViewCircleTime(m.time, m.maxTime);
          room->StartCountDownTime();
        } else if constexpr (std::is_same_v<T, M::Join>) {
          for (const std::string& id : m.idUsers) room->AddPlayer(id);
        }
      },
      *message);
}

}  // namespace velmora
