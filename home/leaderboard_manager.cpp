/*
 * Runs the leaderboard panel from the choice of a ranking to the rows on screen. The kind buttons
 * and the period chooser just store Method1 and Method2, and LeaderBoardArrowInfo stores the fish
 * type in a static shared by all boards. LoadAsDefault sends the first request and onClickSort the
 * later ones; both go through Request, whose callback clears the old rows and hands the new ones
 * to AddrowLeaderBoard. The flag isPanelshowed tells which half of the sort view is in front, and
 * onShowSelectPanel flips it before moving anything.
 */
#include "home/leaderboard_manager.h"

#include "home/main_menu.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/markup.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/touch_area.h"
#include "ui/hud_message.h"
#include "web/list_leader_board.h"
#include "web/req_api.h"

namespace velmora {
namespace {

constexpr size_t kFixedListSize = 5;  // up to this many rows the list cannot be dragged

// One ranking: its URL segment, its title in two languages, and a pointer to the row field it
// displays. With the field picked by data, AddrowLeaderBoard needs no branch per ranking; TopXu,
// for example, reads LB_coin.
struct Kind {
  const std::string& value;
  std::string vietnamese;
  std::string english;
  std::string ListLeaderBoard::*achievement;
};

// Returns null for a kind that is not in the table. The table is static, so the pointer stays
// valid after the call.
const Kind* FindKind(const std::string& value) {
  static const Kind kKinds[] = {
      {LeaderboardManager::TopXu, "Top Xu", "Top Coin", &ListLeaderBoard::LB_coin},
      {LeaderboardManager::TopVQMM, "Top Quay Số", "Top Lucky wheel", &ListLeaderBoard::LB_usingwheel},
      {LeaderboardManager::TopBanCaNhieuNhat, "Top Bắn Nhiều Cá Nhất", "Top Shoot Fish Most",
       &ListLeaderBoard::LB_totalFishtype},
  };
  for (const Kind& kind : kKinds) {
    if (kind.value == value) return &kind;
  }
  return nullptr;
}

struct Period {
  const std::string& value;
  std::string vietnamese;
  std::string english;
};

// Order matters: OnStart shows entry 0 as the initial choice, which has to agree with Method2
// starting as HomNay. The texts also serve as lookup keys in onChangeSelect, so they must differ
// from period to period.
const Period kPeriods[] = {
    {LeaderboardManager::HomNay, "Hôm nay", "Today"},
    {LeaderboardManager::TuanNay, "Tuần này", "This week"},
    {LeaderboardManager::ThangNay, "Tháng này", "This month"},
};

// Colours of the first three ranks; further ranks keep the template's.
const char* const kRankColours[] = {"FF0000", "00FF00", "FFEB04"};

// Does nothing when the object is null or carries no opacity track, so callers can pass a handle's
// content unchecked.
void Fade(SceneObject* object, bool forward) {
  OpacityTrack* fade = object ? object->GetComponent<OpacityTrack>() : nullptr;
  if (!fade) return;
  if (forward) {
    fade->RunForward();
  } else {
    fade->RunBackward();
  }
}

void SetChildLabel(SceneObject& row, const char* name, const std::string& text) {
  SceneObject* child = row.FindChild(name);
  if (Label* label = child ? child->GetComponent<Label>() : nullptr) label->SetText(text);
}

}  // namespace

// Built once, on the first call, from the base component's table plus these handlers. The strings
// are what scene buttons call by, so renaming one here breaks its button.
const MethodTable* LeaderboardManager::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("LoadAsDefault", &LeaderboardManager::LoadAsDefault)
                                       .Add("onClickM1", &LeaderboardManager::onClickM1)
                                       .Add("onClickM2", &LeaderboardManager::onClickM2)
                                       .Add("onClickM3", &LeaderboardManager::onClickM3)
                                       .Add("onChangeSelect", &LeaderboardManager::onChangeSelect)
                                       .Add("onClickSort", &LeaderboardManager::onClickSort)
                                       .Add("onShowSelectPanel", &LeaderboardManager::onShowSelectPanel)
                                       .Add("onCloseLeaderboard", &LeaderboardManager::onCloseLeaderboard)
                                       .Add("onChonLoaiCa", &LeaderboardManager::onChonLoaiCa);
  return &table;
}

// Puts both fades in the state that belongs to isPanelshowed == false, the same directions
// onShowSelectPanel uses when it returns to the selection. Then fills the period chooser for the
// current language.
void LeaderboardManager::OnStart() {
  Fade(MovingPanel.Get(), false);
  if (OpacityTrack* select = SelectPanel.Get()) select->RunForward();
  SceneObject* chooser = SelectGO ? SelectGO->Find("SelectMethod") : nullptr;
  PopupList* list = chooser ? chooser->GetComponent<PopupList>() : nullptr;
  if (list) list->Clear();
  const bool vietnamese = HudMessage::Language == HudMessage::VNL;
  // A language other than these two leaves the chooser empty and its label as the scene set it.
  if (!vietnamese && HudMessage::Language != HudMessage::ENL) return;
  if (list) {
    for (const Period& period : kPeriods) list->AddItem(vietnamese ? period.vietnamese : period.english);
  }
  SceneObject* label = SelectGO ? SelectGO->Find("SelectMethod/Label") : nullptr;
  if (Label* text = label ? label->GetComponent<Label>() : nullptr) {
    text->SetText(vietnamese ? kPeriods[0].vietnamese : kPeriods[0].english);
  }
}

void LeaderboardManager::LoadAsDefault() {
  if (!isFirstLook) return;
  if (Grid* grid = LoadPlace.Get()) GetRuntime().DestroyChildren(&grid->Object());
  Request(TopXu, HomNay, std::to_string(fishType));
  // Cleared once the request is started, not when it succeeds, so a first reply with an error is
  // not asked for again here; onClickSort can still load rows.
  isFirstLook = false;
}

// Stores the kind and shows or hides the two extra choosers; no request goes out until
// onClickSort. Method2 and fishType keep their values even when their choosers are hidden, so they
// are still sent.
void LeaderboardManager::ChooseKind(const std::string& kind, bool period, bool fish) {
  Method1 = kind;
  Log::Debug("MT1" + kind);
  if (SceneObject* chooser = SelectGO.Get()) chooser->SetActive(period);
  if (SceneObject* button = BtnFishSelect.Get()) button->SetActive(fish);
}

void LeaderboardManager::onClickM1() { ChooseKind(TopXu, false, false); }
void LeaderboardManager::onClickM2() { ChooseKind(TopVQMM, true, false); }
void LeaderboardManager::onClickM3() { ChooseKind(TopBanCaNhieuNhat, true, true); }

// Maps the displayed text back to a URL segment, in either language: "Tháng này" and "This month"
// both give "ThangNay". Text that matches no period leaves Method2 unchanged. The label must
// already show the new choice when this runs.
void LeaderboardManager::onChangeSelect() {
  const std::string choice = onChangeLabel ? onChangeLabel->text() : "";
  Log::Debug("LB : " + choice);
  for (const Period& period : kPeriods) {
    if (choice == period.vietnamese || choice == period.english) Method2 = period.value;
  }
  Log::Debug("Select Ngay : " + Method2);
}

// Flips the view first, then asks for the stored ranking. With fishType 3 the last segment is
// "fish3", whereas LoadAsDefault sends the bare number.
void LeaderboardManager::onClickSort() {
  onShowSelectPanel();
  Log::Debug(Method1 + ":" + Method2);
  Request(Method1, Method2, "fish" + std::to_string(fishType));
}

// The flag is flipped first because the slide, the fades and the hiding below all read the new
// state. The slide is +370 one way and -370 the other, so two calls cancel out.
void LeaderboardManager::onShowSelectPanel() {
  SceneObject* moving = MovingPanel.Get();
  isPanelshowed = !isPanelshowed;
  if (moving) {
    Tweens::SlideBy(moving, {isPanelshowed ? kSortSlide : -kSortSlide, 0, 0}, 1,
                    {.space = Space::Local, .axes = Axes::X});
  }
  Fade(moving, isPanelshowed);
  if (OpacityTrack* select = SelectPanel.Get()) {
    if (isPanelshowed) {
      select->RunBackward();
    } else {
      select->RunForward();
    }
  }
  // Coming back to the selection does not show these two again; ChooseKind does that when a kind
  // is pressed.
  if (isPanelshowed) {
    if (SceneObject* button = BtnFishSelect.Get()) button->SetActive(false);
    if (SceneObject* chooser = SelectGO.Get()) chooser->SetActive(false);
  }
}

void LeaderboardManager::onCloseLeaderboard() {
  if (HudMessage* hud = HudMessage::instance.Get()) {
    // The home screen hosts the closing effect when there is one, since the effect switches off
    // the object this component sits on.
    if (MainMenu* home = MainMenu::instance.Get()) {
      home->StartRoutine(hud->EFFECTPANEL(false, &Object()), "EFFECTPANEL");
    } else {
      StartRoutine(hud->EFFECTPANEL(false, &Object()), "EFFECTPANEL");
    }
  }
}

void LeaderboardManager::onChonLoaiCa() {
  if (SceneObject* panel = PanelSelectFish.Get()) panel->SetActive(false);
}

void LeaderboardManager::Request(const std::string& kind, const std::string& period, const std::string& fish) {
  // The callback holds a handle, not `this`, because the board may be destroyed before the reply
  // comes. Old rows are removed inside the callback, so they stay visible while the request is
  // under way.
  Handle<LeaderboardManager> self(this);
  Routine request = ReqAPI::Instance().GetLeaderBoard(kind, period, fish, [self](std::vector<ListLeaderBoard> rows) {
    LeaderboardManager* board = self.Get();
    if (!board) return;
    if (Grid* grid = board->LoadPlace.Get()) board->GetRuntime().DestroyChildren(&grid->Object());
    board->AddrowLeaderBoard(board->Method1, rows);
  });
  // On the home screen, so a reply still lands when the panel was closed meanwhile.
  Component* host = MainMenu::instance ? static_cast<Component*>(MainMenu::instance.Get()) : this;
  host->StartRoutine(std::move(request), "GetLeaderBoard");
}

// Appends to whatever the grid holds, so the caller clears it first. Without a grid or a template
// nothing is built.
void LeaderboardManager::AddrowLeaderBoard(const std::string& kind, const std::vector<ListLeaderBoard>& rows) {
  Grid* grid = LoadPlace.Get();
  if (!grid || !rowTemplate) return;
  const Kind* shown = FindKind(kind);
  for (size_t i = 0; i < rows.size(); ++i) {
    const ListLeaderBoard& entry = rows[i];
    SceneObject* row = GetRuntime().Instantiate(*rowTemplate, &grid->Object());
    if (!row) continue;
    SetChildLabel(*row, "Ten", entry.LB_userID + "." + entry.LB_userName);
    // An unknown kind still gets names and ranks, but no achievement and no new title.
    if (shown) {
      SetChildLabel(*row, "Achieve", entry.*(shown->achievement));
      if (Label* title = LabelChangeToSort.Get()) {
        if (HudMessage::Language == HudMessage::VNL) title->SetText(shown->vietnamese);
        if (HudMessage::Language == HudMessage::ENL) title->SetText(shown->english);
      }
    }
    // The rank is the position in the reply, counted from 1; the rows are not sorted here.
    SetChildLabel(*row, "XepHang", std::to_string(i + 1));
    if (i < std::size(kRankColours)) {
      SceneObject* rank = row->FindChild("XepHang");
      // The parse result is dereferenced unchecked, so each entry of kRankColours must be a valid
      // hex colour.
      if (Label* label = rank ? rank->GetComponent<Label>() : nullptr) label->SetColor(*ParseHexColor(kRankColours[i]));
    }
    row->SetLocalPosition({0, -kRowSpacing * static_cast<float>(i), 0});
    if (rows.size() <= kFixedListSize) {
      if (TouchArea* area = row->GetComponent<TouchArea>()) area->SetEnabled(false);
    }
  }
  // Rows just cleared can still be among the children while marked for destruction, so the layout
  // waits a frame.
  grid->RepositionNextFrame();
}

const MethodTable* LeaderBoardArrowInfo::Methods() const {
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("onClickThis", &LeaderBoardArrowInfo::onClickThis);
  return &table;
}

// Stores the choice without sending anything; the next onClickSort uses it.
void LeaderBoardArrowInfo::onClickThis() {
  LeaderboardManager::fishType = fishID;
  Log::Debug("fishID" + std::to_string(fishID));
}

}  // namespace velmora
