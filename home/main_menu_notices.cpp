// The home screen's notice board and daily bonus, filled from the start-up data.

#include "home/daily_manager.h"
#include "home/main_menu.h"
#include "home/notice_board.h"
#include "platform/audio/audio_backend.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/table.h"
#include "ui/hud_message.h"
#include "web/daily_bonus.h"
#include "web/list_event.h"
#include "web/list_mission.h"
#include "web/list_promotion.h"

namespace velmora {
namespace {

// One row per record in list order: id and title, description; the table lays them out again.
template <class Row, class Record, class Fill>
void AddRows(Runtime& runtime, const Handle<Table>& table, const std::optional<TemplateAsset>& row_template,
             const std::vector<Record>& list, Fill fill) {
  // Rows are appended to what the table already holds, so the On... methods clear it first. A dead
  // table handle or an unset template adds nothing, and the caller's notice count still grows by
  // the full list.
  Table* grid = table.Get();
  if (!grid || !row_template) return;
  for (const Record& record : list) {
    SceneObject* object = runtime.Instantiate(*row_template, &grid->Object());
    // An instantiated object that lacks the Row component stays in the table with the template's
    // own content, because only fill writes the record into it.
    if (Row* row = object ? object->GetComponent<Row>() : nullptr) fill(*row, record);
  }
  grid->RepositionNextFrame();
}

// The id goes in front of the title inside literal square brackets: id 7 and the title Sale give
// "[[FFFF66]7[-]]Sale".
void SetRowTexts(NoticeRow& row, int id, const std::string& title, const std::string& description) {
  if (Label* label = row.Title.Get()) label->SetText("[[FFFF66]" + std::to_string(id) + "[-]]" + title);
  if (Label* label = row.Description.Get()) label->SetText(description);
}

void ClearTable(Runtime& runtime, const Handle<Table>& table) {
  if (Table* grid = table.Get()) runtime.DestroyChildren(&grid->Object());
}

}  // namespace

void MainMenu::addPromotion(const std::vector<ListPromotion>& list) {
  LoadDataManager* board = PanelLoadData.Get();
  if (!board) return;
  AddRows<infoKhuyenMai>(GetRuntime(), board->TBKhuyenMai, board->KhuyenMaiRow, list,
                         [](infoKhuyenMai& row, const ListPromotion& record) {
                           row.idKhuyenmai = record.promotion_id;
                           SetRowTexts(row, record.promotion_id, record.promotion_title, record.promotion_decription);
                         });
}

void MainMenu::addEvent(const std::vector<ListEvent>& list) {
  LoadDataManager* board = PanelLoadData.Get();
  if (!board) return;
  AddRows<infoSuKien>(GetRuntime(), board->TBSuKien, board->SuKienRow, list,
                      [](infoSuKien& row, const ListEvent& record) {
                        // The row keeps the id and, further down, the link as fields of its own,
                        // apart from the label texts, so they can be read without the record.
                        row.idSukien = record.event_id;
                        SetRowTexts(row, record.event_id, record.event_title, record.event_decription);
                        Log::Debug("ID EVENT :" + std::to_string(record.event_id));
                        row.url = record.event_url;
                      });
}

void MainMenu::addMission(const std::vector<ListMission>& list) {
  LoadDataManager* board = PanelLoadData.Get();
  if (!board) return;
  AddRows<infoNhiemVu>(GetRuntime(), board->TBNhiemVu, board->NhiemVuRow, list,
                       [](infoNhiemVu& row, const ListMission& record) {
                         row.idNhiemvu = record.mission_id;
                         SetRowTexts(row, record.mission_id, record.mission_title, record.mission_decription);
                       });
}

void MainMenu::OnPromotions(const std::vector<ListPromotion>& list) {
  if (LoadDataManager* board = PanelLoadData.Get()) ClearTable(GetRuntime(), board->TBKhuyenMai);
  addPromotion(list);
  // Each of the three lists adds its size to the same running total, which OnMissions then
  // compares with the seen count.
  CurrentThongBao += static_cast<int>(list.size());
}

void MainMenu::OnEvents(const std::vector<ListEvent>& list) {
  if (LoadDataManager* board = PanelLoadData.Get()) ClearTable(GetRuntime(), board->TBSuKien);
  addEvent(list);
  CurrentThongBao += static_cast<int>(list.size());
}

void MainMenu::OnMissions(const std::vector<ListMission>& list) {
  if (LoadDataManager* board = PanelLoadData.Get()) ClearTable(GetRuntime(), board->TBNhiemVu);
  addMission(list);
  CurrentThongBao += static_cast<int>(list.size());
  HudMessage* hud = HudMessage::instance.Get();
  // Only this method sets the badge from the total, so it has to run after OnPromotions and
  // OnEvents. With 2 promotions, 3 events and 1 mission the total is 6: a seen count of 5 shows
  // the badge, 6 hides it. Run earlier, it would compare a partial total.
  if (SceneObject* badge = PronNotification.Get()) badge->SetActive(hud && hud->ThongbaoCount < CurrentThongBao);
}

void MainMenu::onClickArchieve() {
  if (LoadDataManager* board = PanelLoadData.Get()) PanelEffect(true, &board->Object());
  if (SceneObject* badge = PronNotification.Get()) badge->SetActive(false);
  // The whole total becomes the seen count, on the HUD for the badge test and in the preferences
  // as the stored copy. Both must change together.
  if (HudMessage* hud = HudMessage::instance.Get()) hud->ThongbaoCount = CurrentThongBao;
  Preferences().WriteInt("Thongbao", CurrentThongBao);
}

void MainMenu::onClickCloseArchive() {
  if (LoadDataManager* board = PanelLoadData.Get()) PanelEffect(false, &board->Object());
}

void MainMenu::OnDailyBonus(const DailyBonus& bonus) {
  DailyManager* daily = DailyBonusPanel.Get();
  if (!daily) return;
  SceneObject& panel = daily->Object();
  panel.SetLocalPosition({0, 0, 0});
  PanelEffect(true, &panel);
  // The panel is filled even when it is about to be hidden. The value returned is used as a day
  // counted from 1, and the stamp below depends on it.
  const int last = daily->Fill(bonus);
  // A bonus not marked as showed ends here, so it gets no stamp animation, no sound and no coin
  // effect.
  if (!bonus.showed) {
    panel.SetActive(false);
    return;
  }
  // Day 3 uses entry 2 of dayRecieved. Zero, a negative day or one beyond the list skips the
  // stamp, while the sound and the coin effect still follow.
  if (last > 0 && static_cast<size_t>(last) <= daily->dayRecieved.size()) {
    if (Sprite* stamp = daily->dayRecieved[last - 1].Get()) {
      Tweens::Pulse(&stamp->Object(), Vec3{2, 2, 0}, 1, {.delay = 0.5});
    }
  }
  if (daily->StampRecieved) {
    SceneObject* camera = GetRuntime().FindObject("Camera");
    // The sound is placed at the camera's position; without an object of that name it plays at a
    // default-constructed position.
    Audio::PlayAt(*daily->StampRecieved, camera ? camera->Position() : Vec3{});
  }
  StartRoutine(addCoinEffect(), "addCoinEffect");
}

}  // namespace velmora
