/*
 * Keeps a dice room's display in step with the server and sends the player's bets. Init fills
 * listPlayer from the room data; after that OnExtensionResponse hands server events to a
 * TaiXiuGSResponse, which is given this room to work on. gameTXState decides both whether bets may
 * be sent and which countdown StartCountDownTime runs, so it has to be set before that call. The
 * two countdowns share curentTime and maxTime, and the betting one hands over to the result one by
 * itself. hasDice and awaitingDice tell whether the dice came before that moment.
 */
#include "minigames/game_tai_xiu_manager.h"

#include <fmt/format.h>

#include "legacy/portal/request_api.h"
#include "legacy/portal/user_model.h"
#include "minigames/tai_xiu_constants.h"
#include "minigames/tai_xiu_gs_response.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/button.h"
#include "session/game_server_connection.h"
#include "session/loading_controller.h"
#include "session/room_requests.h"
#include "ui/alert_dialog.h"
#include "ui/sound_manager.h"
#include "ui/utility.h"

namespace velmora {

using C = TaiXiuConstants;

namespace {

Label* TotalLabel(const Handle<SceneObject>& cell) {
  SceneObject* child = cell ? cell->Child(0) : nullptr;
  return child != nullptr ? child->GetComponent<Label>() : nullptr;
}

// An amount of zero or less blanks the label, which is how ResetGame clears the totals.
void ShowTotal(const Handle<SceneObject>& cell, int64_t amount) {
  if (Label* label = TotalLabel(cell)) label->SetText(amount > 0 ? Utility::ConvertMoneySortForm(amount) : "");
}

}  // namespace

void GameTaiXiuManager::SetText(const Handle<Label>& label, const std::string& text) {
  if (Label* l = label.Get()) l->SetText(text);
}

void GameTaiXiuManager::OnWake() {
  // One live room at a time: a second one goes at once.
  if (GameTaiXiuManager* live = Instance(); live != nullptr && live != this && !live->IsDestroying()) {
    GetRuntime().Destroy(&Object());
    return;
  }
  GameManager::OnWake();
  betValue = 10;
  listPlayer.clear();
  gameKind = 7;
}

void GameTaiXiuManager::OnStart() {
  // Keeps a second room, turned away in OnWake, from running Init and sending its own "StartGame".
  if (Instance() != this) return;
  Init();
}

void GameTaiXiuManager::Init() {
  CreateGS();
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  const bool isCreate = room && room->GetBool("IsCreate");
  AddBotPlayer();
  // The creator starts from a cleared table with itself and the bot, and asks the server to start.
  // Someone joining takes the players and the running state from the room data instead and sends
  // nothing.
  if (isCreate) {
    ResetGame();
    AddPlayer(PlayerId());
    gameTXState = GameState::Idle;
    GameServerConnection::SendReadyMsg(KeyValueObject{}, "StartGame");
  } else if (room) {
    // The type is checked before the read, so a key that is absent or of another type is passed
    // over.
    if (room->TypeOf("IdUser") == ValueType::TextArray) {
      for (const std::string& id : room->GetTextArray("IdUser")) AddPlayer(id);
    }
    if (room->TypeOf("isStartGame") == ValueType::Bool && room->GetBool("isStartGame")) gameTXState = GameState::Started;
  }
  GetInfoUser();
  SetInfoRoom();
}

void GameTaiXiuManager::AddBotPlayer() { listPlayer[C::ID_BOT]; }

// try_emplace leaves an existing entry as it is, so adding a player twice keeps the chips recorded
// for them.
void GameTaiXiuManager::AddPlayer(const std::string& id) { listPlayer.try_emplace(id); }

void GameTaiXiuManager::ResetGame() {
  ViewAllSumBet(0, 0, std::vector<int64_t>(kTaiXiuSumCells, 0));
  ViewSumBetPlayer(0);
  DeleteAllChipInTable();
  ShowMoneyWinMoneyPlayer(0, 0);
  SetViewCircleTime(maxTime, maxTime);
  ShowDiceRoll(false);
  // Dice left from the last round would otherwise be shown when the next betting time ends.
  hasDice = awaitingDice = false;
  GetInfoUser();
}

void GameTaiXiuManager::GetInfoUser() {
  RequestAPI* api = RequestAPI::Instance();
  if (api == nullptr || !Object().ActiveInHierarchy()) return;
  // The callback holds a copy of the label's handle and not the room, so an answer that comes late
  // does not reach into the room object.
  Handle<Label> money = textUserMoney;
  StartRoutine(api->IEGetInforUser(PlayerId(), [money](const UserModel& user) {
    SetText(money, Utility::ConvertMoneyFormat(user.money));
  }));
}

void GameTaiXiuManager::SetInfoRoom() {
  KeyValueObjectPtr room = GameServerConnection::PersistentData();
  const int idRoomValue = room && room->TypeOf("IdRoom") == ValueType::Int ? room->GetInt("IdRoom") : 0;
  const int type = room && room->TypeOf("RoomType") == ValueType::Int ? room->GetInt("RoomType") : 0;
  idRoom = idRoomValue;
  SetRoomType(type);
  // Room numbers count from zero on the server side of this key and from one on screen: IdRoom 0
  // reads "Bàn 1".
  SetText(textRoomId, "Bàn " + std::to_string(idRoomValue + 1));
  SetText(textRoomKind, Utility::ConvertRoomType(type));
}

// Bets leave in the Idle state alone; in any other the player gets the overtime warning. The
// method just sends: it draws no chip and changes no total.
void GameTaiXiuManager::SendBetValueToGS(int cell) {
  if (gameTXState != GameState::Idle) {
    if (AlertDialog* alert = AlertDialog::Instance()) alert->ShowAlerDialog(C::TXT_WARNING_OVERTIME_BET);
    return;
  }
  KeyValueObject bet;
  bet.PutInt(C::TX_KEY_BET_TYPE, cell);
  bet.PutInt(C::TX_KEY_BET_VALUE, betValue);
  GameServerConnection::SendReadyMsg(bet, C::TX_CM_BET_TYPE);
}

void GameTaiXiuManager::SendDeleteAllBet() {
  if (gameTXState != GameState::Idle) {
    if (AlertDialog* alert = AlertDialog::Instance()) alert->ShowAlerDialog(C::TXT_WARNING_OVERTIME_BET);
    return;
  }
  GameServerConnection::SendReadyMsg(KeyValueObject{}, C::TX_CM_DELETE_ALL_BET);
}

void GameTaiXiuManager::SendLeaveRoom() {
  KeyValueObject leave;
  leave.PutText("IdUser", PlayerId());
  GameServerConnection::SendReadyMsg(leave, "PlayerLeaveRoom");
  if (LoadingController* loading = LoadingController::Instance()) loading->LoadScene("ConnectRoom");
}

void GameTaiXiuManager::SendDataToGS(const KeyValueObject& data, const std::string& command) {
  GameServerConnection::SendReadyMsg(data, command);
}

void GameTaiXiuManager::OnExtensionResponse(const KeyValueObject& event) {
  TaiXiuGSResponse response;
  GSResponse::Dispatch(response, event, *this);
}

void GameTaiXiuManager::CreateChipToTable(const std::string& idPlayer, int cell, int chip) {
  // A chip index without a template, or a missing field, creates nothing. The cell is not checked
  // here, since PositionChipCreate copes with one out of range.
  if (chip < 0 || chip >= static_cast<int>(listChipToBet.size()) || !listChipToBet[chip] || !fieldCreateChip) return;
  SceneObject* copy = GetRuntime().Instantiate(*listChipToBet[chip], fieldCreateChip.Get());
  if (copy == nullptr) return;
  copy->SetPosition(PositionChipCreate(cell));
  copy->SetLocalScale({0.7f, 0.7f, 1});
  if (Sprite* image = copy->GetComponent<Sprite>()) image->MakePixelPerfect();
  // The copy comes from the chip the player picks bets with, so its button is turned off on the
  // table.
  if (Button* button = copy->GetComponent<Button>()) button->SetEnabled(false);
  // Recorded under the player so that DeleteChipBetOfPlayer can find it; an id not yet in the map
  // gets an entry here.
  listPlayer[idPlayer].listChip.emplace_back(copy);
}

// Scatters chips round the cell's position so that they do not cover each other exactly. Cells up
// to 14 use the narrow spread: a cell at (100, 40) gives x from 80 to 120 and y from 15 to 65. A
// cell with no object is placed round the origin.
Vec3 GameTaiXiuManager::PositionChipCreate(int cell) const {
  const SceneObject* target = cell >= 0 && cell < static_cast<int>(listBetValue.size()) ? listBetValue[cell].Get() : nullptr;
  const Vec3 at = target != nullptr ? target->Position() : Vec3{};
  float dx = 0;
  float dy = 0;
  if (cell <= 14) {
    dx = Random::Range(-20.f, 20.f);
    dy = Random::Range(-25.f, 25.f);
  } else {
    dx = Random::Range(-55.f, 55.f);
    dy = Random::Range(-50.f, 30.f);
  }
  return {at.x + dx, at.y + dy, 0};
}

void GameTaiXiuManager::ViewSumBetPlayer(int64_t sum) {
  SetText(textUserSumBet, sum == 0 ? "" : Utility::ConvertMoneyFormat(sum));
}

void GameTaiXiuManager::DeleteAllChipInTable() {
  if (SceneObject* field = fieldCreateChip.Get()) {
    for (SceneObject* chip : field->Children()) GetRuntime().Destroy(chip);
  }
}

// Big and small have cells of their own; `sums` fills cells from index 0, stopping at the shorter
// of its length and kTaiXiuSumCells. A cell beyond listBetValue yields an empty handle, which
// ShowTotal ignores.
void GameTaiXiuManager::ViewAllSumBet(int64_t big, int64_t small, const std::vector<int64_t>& sums) {
  auto cell = [&](int index) { return index < static_cast<int>(listBetValue.size()) ? listBetValue[index] : Handle<SceneObject>(); };
  ShowTotal(cell(kTaiXiuBigCell), big);
  ShowTotal(cell(kTaiXiuSmallCell), small);
  for (size_t i = 0; i < sums.size() && i < static_cast<size_t>(kTaiXiuSumCells); ++i) ShowTotal(cell(static_cast<int>(i)), sums[i]);
}

// Shows the net result: 500 won and 200 lost gives 300. Blank means both are zero; equal amounts
// other than zero still show a formatted 0.
void GameTaiXiuManager::ShowMoneyWinMoneyPlayer(int64_t win, int64_t lose) {
  SetText(textUserSumWin, win == 0 && lose == 0 ? "" : Utility::ConvertMoneyFormat(win - lose));
}

void GameTaiXiuManager::SetViewCircleTime(int current, int max) {
  SetText(textTimeTable, std::to_string(current));
  // A phase of no length shows an empty ring rather than a division by zero.
  if (Sprite* ring = imgCircleTime.Get()) ring->SetFillAmount(max != 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.f);
}

void GameTaiXiuManager::ShowDiceRoll(bool show) {
  SceneObject* box = boxDice.Get();
  if (box == nullptr) return;
  if (!show) {
    box->SetActive(false);
    return;
  }
  TweenTrack* track = box->GetComponent<ScaleTrack>();
  if (track != nullptr) track->Rewind();
  // OnFinishRoll hides the bowl, so each new roll has to put it back over the dice.
  if (SceneObject* bowl = box->Child(4)) bowl->SetActive(true);
  box->SetLocalScale({0.5f, 0.5f, 0.5f});
  box->SetActive(true);
  if (track != nullptr) track->RunForward();
}

void GameTaiXiuManager::DeleteChipBetOfPlayer(const std::string& idPlayer) {
  auto it = listPlayer.find(idPlayer);
  if (it == listPlayer.end()) return;
  for (const Handle<SceneObject>& chip : it->second.listChip) {
    // The list is not emptied here, so a later call can meet chips that are already gone and must
    // skip them.
    if (SceneObject* c = chip.Get()) GetRuntime().Destroy(c);
  }
}

void GameTaiXiuManager::SetDiceRollResult(int d1, int d2, int d3) {
  SceneObject* box = boxDice.Get();
  if (box == nullptr) return;
  const int dice[3] = {d1, d2, d3};
  for (int k = 0; k < 3; ++k) {
    SceneObject* die = box->Child(static_cast<size_t>(k + 1));
    Sprite* face = die != nullptr ? die->GetComponent<Sprite>() : nullptr;
    // A value outside 1 to the number of face sprites leaves that die's old face. A 5 takes entry
    // 4.
    if (face != nullptr && dice[k] >= 1 && dice[k] <= static_cast<int>(listSpriteDice.size())) {
      face->SetSpriteName(listSpriteDice[dice[k] - 1]);
    }
  }
}

void GameTaiXiuManager::StartCountDownTime() {
  // Both are cancelled first, whichever is running: two timers at once would each count curentTime
  // down.
  CancelCall("CountDownTimeBet");
  CancelCall("CountDownTimeResult");
  if (gameTXState == GameState::Idle) {
    CallRepeating("CountDownTimeBet", 0.1, 1);
    SetText(textWarningBet, C::TXT_TIME_BET);
  } else {
    CallRepeating("CountDownTimeResult", 0.1, 1);
    SetText(textWarningBet, C::TXT_TIME_ROLL);
  }
}

void GameTaiXiuManager::PlayTick() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySingle(audioTimeCount, 1);
}

void GameTaiXiuManager::CountDownTimeBet() {
  PlayTick();
  // From 3 the calls show 3, 2 and 1, and the fourth ends the betting; zero is not shown in this
  // phase.
  if (curentTime >= 1) {
    SetViewCircleTime(curentTime, maxTime);
    curentTime -= 1;
    return;
  }
  maxTime = 8;
  // Set before StartCountDownTime below, which would otherwise start another betting countdown.
  // From here on bets are refused.
  gameTXState = GameState::Started;
  curentTime = 8;
  if (hasDice) {
    EffectShowResult(diceResult[0], diceResult[1], diceResult[2]);
    // The faces are set before the box opens, so the old dice do not show.
    SetDiceRollResult(diceResult[0], diceResult[1], diceResult[2]);
    ShowDiceRoll(true);
  } else {
    // No dice yet: the box stays closed until "TaiXiuDiceResult" brings them.
    awaitingDice = true;
    Log::Warning("TaiXiuTimeTable: betting time over before the dice; the dice box waits for them");
  }
  StartCountDownTime();
}

void GameTaiXiuManager::CountDownTimeResult() {
  PlayTick();
  // Unlike the betting countdown this one shows 0 as well; after that the value rests at -1 and
  // the display stays.
  if (curentTime >= 0) {
    SetViewCircleTime(curentTime, maxTime);
    curentTime -= 1;
  }
}

void GameTaiXiuManager::OnFinishRoll(SceneObject* bowl) {
  if (bowl != nullptr) bowl->SetActive(false);
}

const MethodTable* GameTaiXiuManager::Methods() const {
  // StartCountDownTime refers to these two by text, so renaming one means changing the entry and
  // the strings there together.
  static const MethodTable table = MethodTable(GameManager::Methods())
                                       .Add("CountDownTimeBet", &GameTaiXiuManager::CountDownTimeBet)
                                       .Add("CountDownTimeResult", &GameTaiXiuManager::CountDownTimeResult);
  return &table;
}

}  // namespace velmora
