/*
 * Fills a scroll area with one row per past spin, built from a template. OnShowHistory clears the
 * old rows, raises the overlay and sends a numbered request, which ends in ShowRows or NoAnswer.
 * waiting_ goes up and down with the overlay, so OnDisabled knows whether there is one to put
 * away. request_ holds the newest number, and replies carrying an older one are ignored.
 */
#include "minigames/show_history.h"

#include <string>

#include "cashier/request_watch.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"
#include "web/req_api.h"

namespace velmora {

namespace {

constexpr float kRowHeight = 75;
constexpr Color kWinColor{0, 1, 0, 1};

// Gives null both for a missing child and for a child without a text, so SetRowLabel skips a
// column the template lacks.
canvas::Text* RowLabel(SceneObject& row, std::string_view name) {
  SceneObject* child = row.FindChild(name);
  return child != nullptr ? child->GetComponent<canvas::Text>() : nullptr;
}

void SetRowLabel(SceneObject& row, std::string_view name, const std::string& text) {
  if (canvas::Text* label = RowLabel(row, name)) label->SetContent(text);
}

}  // namespace

void ShowHistory::OnStart() { Object().SetActive(false); }

void ShowHistory::OnCloseHistory() { Object().SetActive(false); }

void ShowHistory::OnShowHistory() {
  if (!Object().ActiveInHierarchy()) {
    Log::Warning("ShowHistory: the list is not shown, so it asks nothing");
    return;
  }
  // Like the check above, this comes before the overlay is raised, so returning here leaves
  // nothing to take down.
  if (PlayerId().empty()) {
    Log::Warning("ShowHistory: no player signed in, so no history to ask for");
    return;
  }
  StopRoutine("SlotHistory");  // a newer request replaces a pending one
  HudMessage::EnableLoadingIfAny(true);
  if (canvas::RectArea* content = rtHistoryScrollContent.Get()) GetRuntime().DestroyChildren(&content->Object());
  // Row positions are computed from this counter, so it restarts at 0 for the new list to begin at
  // the top.
  rowCounter_ = 0;
  waiting_ = true;
  // Each request captures its own number. If the list is asked again, request_ becomes 2 and a
  // reply to request 1 fills nothing.
  uint64_t request = ++request_;
  Handle<ShowHistory> self(this);
  AnswerFlag answered = NewAnswerFlag();
  Routine ask = ReqAPI::Instance().SlotHistory(
      PlayerId(), [self, answered, request](std::vector<slotHistory> rows) {
        *answered = true;
        ShowHistory* list = self.Get();
        if (list != nullptr && list->request_ == request) list->ShowRows(rows);
      });
  StartRoutine(AnswerOrNoAnswer(std::move(ask), answered,
                                [self, request] {
                                  ShowHistory* list = self.Get();
                                  if (list != nullptr && list->request_ == request) list->NoAnswer();
                                }),
               "SlotHistory");
}

void ShowHistory::ShowRows(const std::vector<slotHistory>& rows) {
  canvas::RectArea* content = rtHistoryScrollContent.Get();
  if (content != nullptr && pfHistory) {
    for (size_t i = 0; i < rows.size(); ++i) {
      SceneObject* row = GetRuntime().Instantiate(*pfHistory, &content->Object());
      // The rows made so far stay, and the overlay is still cleared below.
      if (row == nullptr) break;
      // Rows are stacked downwards: the first at 0, the second at -75, the third at -150.
      row->SetLocalPosition({0, -kRowHeight * static_cast<float>(rowCounter_), 0});
      row->SetLocalScale(Vec3::One());
      row->SetName("History" + std::to_string(i));
      const slotHistory& record = rows[i];
      SetRowLabel(*row, "ID", record.SlotID);
      SetRowLabel(*row, "Lines", record.SlotLines);
      SetRowLabel(*row, "Bet", record.SlotBet);
      SetRowLabel(*row, "Win", record.SlotWin);
      SetRowLabel(*row, "Result", record.SlotResult);
      SetRowLabel(*row, "Time", record.SlotTime);
      // The win is compared as text: "0" keeps the template's colour, "1800" turns green.
      if (record.SlotWin != "0") {
        if (canvas::Text* win = RowLabel(*row, "Win")) win->SetColor(kWinColor);
      }
      ++rowCounter_;
    }
  }
  // Outside the check on the scroll area and template, so the wait ends even when no row can be
  // built.
  waiting_ = false;
  HudMessage::EnableLoadingIfAny(false);
}

// OnShowHistory has already removed the old rows, so there are none to clear here.
void ShowHistory::NoAnswer() {
  Log::Warning("ShowHistory: the spin history did not come; the list stays empty");
  waiting_ = false;
  HudMessage::EnableLoadingIfAny(false);
}

void ShowHistory::OnDisabled() {
  // Hiding the list ends its request: the overlay goes with it.
  if (!waiting_) return;
  // Reached only during a wait, so hiding a finished list does not touch an overlay raised by
  // something else.
  waiting_ = false;
  HudMessage::EnableLoadingIfAny(false);
}

const MethodTable* ShowHistory::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnShowHistory", &ShowHistory::OnShowHistory)
                                       .Add("OnCloseHistory", &ShowHistory::OnCloseHistory);
  return &table;
}

}  // namespace velmora
