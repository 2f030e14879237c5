/*
 * Builds the room's object tree in code and hands the finished parts to GameTaiXiuManager and
 * TaiXiuButtonController. Templates for the chips and the money label are registered first,
 * because the tree build looks them up by path. The buttons send their clicks by method name to
 * the "Buttons" object, which carries the controller. Cells, chips and dice faces are added in
 * index order, so a position in the manager's lists is the index itself.
 */
#include "minigames/tai_xiu_scene.h"

#include <string>

#include "minigames/game_tai_xiu_manager.h"
#include "platform/canvas/canvas.h"
#include "minigames/tai_xiu_button_controller.h"
#include "minigames/tai_xiu_constants.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/scenes.h"
#include "session/table_scene_builder.h"
#include "ui/ui_services_builder.h"
#include "ui/display_size.h"

namespace velmora {

namespace {

// Registration and lookup both build the path here, so the two cannot drift apart.
std::string ChipTemplatePath(int chip) { return "TaiXiu/Chip" + std::to_string(chip); }
constexpr const char* kSendMoneyTemplate = "TaiXiu/SendMoney";

SceneObject* Object(Runtime& rt, const std::string& name, SceneObject* parent, Vec3 position = {}, bool active = true) {
  SceneObject* o = rt.CreateObject(name, parent, active);
  o->SetLocalPosition(position);
  return o;
}

Label* AddLabel(Runtime& rt, const std::string& name, SceneObject* parent, Vec3 position) {
  return Object(rt, name, parent, position)->AddComponent<Label>();
}

Sprite* AddSprite(Runtime& rt, const std::string& name, SceneObject* parent, Vec3 position, const std::string& sprite,
                  bool active = true) {
  Sprite* s = Object(rt, name, parent, position, active)->AddComponent<Sprite>();
  s->SetAtlas("TaiXiu");
  s->SetSpriteName(sprite);
  return s;
}

void RegisterTemplates(Runtime& runtime) {
  for (int chip = 0; chip < kTaiXiuChipKinds; ++chip) {
    // The chip number is captured by value because the template's builder can run after the loop
    // variable is gone.
    runtime.Assets().AddTemplate({ChipTemplatePath(chip), "Chip" + std::to_string(chip), true, [chip](SceneObject& root) {
                                    Sprite* face = root.AddComponent<Sprite>();
                                    face->SetAtlas("TaiXiu");
                                    face->SetSpriteName("chip" + std::to_string(chip));
                                    root.AddComponent<Button>();
                                  }});
  }
  runtime.Assets().AddTemplate({kSendMoneyTemplate, "SendMoney", true, [](SceneObject& root) {
                                  root.AddComponent<Label>();
                                  // Each copy schedules its own removal as it is built, with a
                                  // delay of 2, so whoever creates one need not clean it up.
                                  root.GetRuntime().Destroy(&root, 2);
                                }});
}

}  // namespace

GameTaiXiuManager* BuildTaiXiuScene(Runtime& runtime) {
  RegisterTemplates(runtime);
  GameTaiXiuManager* room = nullptr;
  // The lambda captures locals by reference and sets `room`, which is returned right after, so the
  // build has to finish within this call.
  runtime.BuildDeferred([&] {
    Runtime& rt = runtime;
    SceneObject* root = Object(rt, "GameTaiXiu", nullptr, DisplaySize::Centre());
    room = root->AddComponent<GameTaiXiuManager>();
    SceneObject* buttons = Object(rt, "Buttons", root);
    TaiXiuButtonController* controller = buttons->AddComponent<TaiXiuButtonController>();
    controller->audioClickBtn = rt.Assets().Clip("Sounds/TaiXiu/Click");

    room->textUserMoney = AddLabel(rt, "UserMoney", root, {-250, -450, 0});
    room->textUserSumBet = AddLabel(rt, "UserSumBet", root, {-100, -450, 0});
    room->textUserSumWin = AddLabel(rt, "UserSumWin", root, {50, -450, 0});
    room->textWarningBet = AddLabel(rt, "WarningBet", root, {0, 330, 0});
    room->textRoomId = AddLabel(rt, "RoomId", root, TableTopBar::kLabels[0]);
    room->textRoomKind = AddLabel(rt, "RoomKind", root, TableTopBar::kLabels[1]);
    room->textTimeTable = AddLabel(rt, "TimeTable", root, {0, 280, 0});
    Sprite* ring = AddSprite(rt, "CircleTime", root, {0, 280, 0}, "ring");
    ring->SetFillDirection(FillDirection::Radial360);
    room->imgCircleTime = ring;

    // The box starts hidden, with all three dice on face 1 as a placeholder.
    SceneObject* box = Object(rt, "BoxDice", root, {0, 120, 0}, false);
    AddSprite(rt, "Background", box, {}, "plate");
    for (int die = 1; die <= 3; ++die) AddSprite(rt, "Dice" + std::to_string(die), box, {-60.f + 40 * (die - 1), 0, 0}, "dice1");
    Sprite* bowl = AddSprite(rt, "Bowl", box, {}, "bowl");
    // The track is added disabled, so the growth from half to full size waits until something
    // enables or runs it.
    box->AddComponent<ScaleTrack>(Vec3{0.5f, 0.5f, 0.5f}, Vec3::One(), 0.3)->SetEnabled(false);
    room->boxDice = box;
    (void)bowl;
    // Face f is stored at index f - 1: a rolled 4 is entry 3, "dice4".
    for (int face = 1; face <= 6; ++face) room->listSpriteDice.push_back("dice" + std::to_string(face));

    SceneObject* cells = Object(rt, "Cells", root, {0, -100, 0});
    for (int cell = 0; cell < kTaiXiuCells; ++cell) {
      // The sum cells form the upper row, from x = -260 for cell 0 to -260 + 40 * 13 = 260 for
      // cell 13. The others share the lower row: small on the left, big on the right and the
      // remaining one in the middle.
      Vec3 at = cell < kTaiXiuSumCells ? Vec3{-260.f + 40 * cell, 60, 0}
                : cell == kTaiXiuSmallCell ? Vec3{-160, -60, 0}
                : cell == kTaiXiuBigCell   ? Vec3{160, -60, 0}
                                           : Vec3{0, -60, 0};
      Sprite* face = AddSprite(rt, std::to_string(cell), cells, at, "cell" + std::to_string(cell));
      // A width of 38 on a spacing of 40 leaves a gap of 2, so neighbouring cells do not overlap.
      if (cell < kTaiXiuSumCells) face->SetSize(38, 100);  // the sum cells stand 40 apart
      AddLabel(rt, "Total", &face->Object(), {0, -20, 0});
      // Cell 14 gets no button and so takes no clicks, but it still has a total label and a place
      // in the list.
      if (cell != 14) face->Object().AddComponent<Button>()->SetClickTarget(buttons, "OnClickBetCell");
      // Every cell is added, clickable or not; skipping one would shift the index of all cells
      // after it.
      room->listBetValue.emplace_back(&face->Object());
    }
    room->fieldCreateChip = Object(rt, "FieldCreateChip", root);

    // The chip row and the delete button sit above the hub's mini-game button in the
    // bottom-right corner and the own totals along the bottom edge.
    SceneObject* chips = Object(rt, "ChipTypes", buttons, {0, -300, 0});
    for (int chip = 0; chip < kTaiXiuChipKinds; ++chip) {
      // Chip centres run from -250 to -250 + 80 * 5 = 150, and a width of 70 leaves 10 between
      // faces. A seventh chip would be centred at 230 and collide with the delete button at 250.
      Sprite* face = AddSprite(rt, std::to_string(chip), chips, {-250.f + 80 * chip, 0, 0}, "chip" + std::to_string(chip));
      face->SetSize(70, 70);
      face->Object().AddComponent<Button>()->SetClickTarget(buttons, "ScaleChipType");
      face->Object().AddComponent<ScaleTrack>(Vec3::One(), Vec3{1.2f, 1.2f, 1}, 0.2)->SetEnabled(false);
      // The entry at index i is the template of chip i, the same number that names the button, so
      // the row and this list must keep one order.
      room->listChipToBet.push_back(rt.Assets().Template(ChipTemplatePath(chip)));
    }
    controller->objListChipType = chips;
    Sprite* remove = AddSprite(rt, "BtnDeleteBet", buttons, {250, -300, 0}, "delete");
    remove->SetSize(70, 70);
    remove->Object().AddComponent<Button>()->SetClickTarget(buttons, "OnClickDeleteBet");
    Sprite* leave = AddSprite(rt, "BtnLeave", buttons, TableTopBar::kLeave, "leave");
    leave->SetSize(120, 50);  // the tables' button face
    leave->Object().AddComponent<Button>()->SetClickTarget(buttons, "OnClickLeaveRoom");

    room->audioTimeCount = rt.Assets().Clip("Sounds/TaiXiu/TimeCount");
    room->templateGSResponse = rt.Assets().Template(kSendMoneyTemplate);

    SceneObject* canvas = Object(rt, "Canvas", root);
    canvas->AddComponent<canvas::Canvas>();
    BuildAlertDialog(canvas);
  });
  return room;
}

// Registers only the builder; the tree and its templates are made when the scene callback runs.
// The returned manager is not needed there and is dropped.
void RegisterTaiXiuScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_TAI_XIU, [](Runtime& rt) { BuildTaiXiuScene(rt); });
}

}  // namespace velmora
