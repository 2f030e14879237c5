/*
 * Builds the room-list screen in code: objects, widgets and positions are created here, and the
 * finished pieces are stored in the public fields of one ListRoomController on the root object.
 * Small helpers make placed objects, labels and buttons, and the builder strings them together.
 * Input goes back to that controller in two ways: a method name sent to the root, or a closure
 * holding a handle where a number has to go along. The row template must be registered before the
 * screen is built, because the controller is given the looked-up template.
 */
#include "session/connect_room_scene.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "session/list_room_controller.h"
#include "session/scenes.h"
#include "ui/display_size.h"
#include "ui/modal_backdrop.h"

namespace velmora {
namespace {

// The screen from the top (positions from its middle, the phone's 640 x 960): the header,
// the room-type tabs, the filters, the sort and refresh row, the list, and at the bottom
// the way back, create and quick game, left of the hub's mini-game button.
constexpr float kHeaderY = 420;
constexpr float kTabsY = 320;
constexpr float kFiltersY = 250;
constexpr float kSortY = 180;
constexpr float kListTop = 140;
constexpr float kListBottom = -350;
constexpr float kBottomRowY = -400;
constexpr float kColumns[] = {-225, -75, 75, 225};
constexpr int kListPanelDepth = 1;
constexpr int kPasswordPanelDepth = 10;

SceneObject* Add(Runtime& rt, SceneObject* parent, const std::string& name, Vec3 at, bool active = true) {
  SceneObject* o = rt.CreateObject(name, parent, active);
  o->SetLocalPosition(at);
  return o;
}

Label* AddLabel(Runtime& rt, SceneObject* parent, const char* name, Vec3 at = {}, int font_size = 22) {
  auto* label = Add(rt, parent, name, at)->AddComponent<Label>();
  label->SetFontSize(font_size);
  label->SetDepth(2);
  return label;
}

// The object's name is also its sprite name, so renaming a button changes the picture it asks for.
// Sprite and touch area get the same size, and the returned Button has no action until the caller
// sets one.
Button* AddButton(Runtime& rt, SceneObject* parent, const std::string& name, Vec3 at, float width = 140,
                  float height = 56) {
  SceneObject* button = Add(rt, parent, name, at);
  auto* face = button->AddComponent<Sprite>();
  face->SetSpriteName(name);
  face->SetSize(static_cast<int>(width), static_cast<int>(height));
  face->SetDepth(1);
  button->AddComponent<TouchArea>()->SetSize(width, height);
  return button->AddComponent<Button>();
}

// Fills one row of the list. The widgets go into the fields of the row's ItemRoomController, and
// the click is sent to the row itself rather than to the screen. The touch area is 76 high in a
// grid cell of 80, which leaves 4 units between neighbouring rows that take no tap.
void BuildRow(SceneObject& row) {
  Runtime& rt = row.GetRuntime();
  auto* item = row.AddComponent<ItemRoomController>();
  item->textIDRoom = AddLabel(rt, &row, "IdRoom", {-200, 0, 0});
  item->textBetValue = AddLabel(rt, &row, "BetValue", {0, 0, 0});
  item->textNumPlayer = AddLabel(rt, &row, "NumPlayer", {190, 0, 0});
  item->objLock = Add(rt, &row, "Lock", {260, 0, 0}, false);
  item->objLock->AddComponent<Sprite>()->SetSize(32, 32);
  row.AddComponent<TouchArea>()->SetSize(600, 76);
  row.AddComponent<Button>()->SetClickTarget(&row, "OnClickSelectRoom");
}

}  // namespace

ListRoomController* BuildConnectRoomScene(Runtime& rt) {
  rt.Assets().AddTemplate({kItemRoomTemplate, "ItemRoom", true, BuildRow});
  ListRoomController* screen = nullptr;
  // The lambda captures screen by reference and assigns it, so it has to run before BuildDeferred
  // returns; the return below hands out what was stored.
  rt.BuildDeferred([&] {
    SceneObject* root = rt.CreateObject("ConnectRoom");
    root->SetLocalPosition(DisplaySize::Centre());
    screen = root->AddComponent<ListRoomController>();
    // The closures below copy this handle instead of the raw pointer and test Get() at each click,
    // so a click after the controller is gone does nothing.
    Handle<ListRoomController> self(screen);

    SceneObject* header = Add(rt, root, "Header", {0, kHeaderY, 0});
    screen->textGameName = AddLabel(rt, header, "GameName", {0, 20, 0}, 30);
    screen->textUserName = AddLabel(rt, header, "UserName", {-120, -25, 0});
    screen->textUserMoney = AddLabel(rt, header, "UserMoney", {60, -25, 0});
    screen->textID = AddLabel(rt, header, "UserId", {220, -25, 0});
    auto* avatar = Add(rt, header, "Avatar", {-270, 0, 0})->AddComponent<TextureView>();
    avatar->SetSize(72, 72);
    screen->imgUserAvatar = avatar;
    screen->Music = rt.CreateObject("Music", root);

    // The rows scroll inside the list's box, on a layer of their own.
    SceneObject* list = Add(rt, root, "ListRoom", {0, (kListTop + kListBottom) / 2, 0});
    screen->imgBackRoundScrollRoom = list->AddComponent<Sprite>();
    screen->imgBackRoundScrollRoom->SetSize(620, static_cast<int>(kListTop - kListBottom));
    auto* clip = list->AddComponent<Panel>();
    clip->SetDepth(kListPanelDepth);
    clip->SetLocalClip({-310, -(kListTop - kListBottom) / 2, 620, kListTop - kListBottom});
    list->AddComponent<ScrollView>()->SetAxes(ScrollAxes::Vertical);
    // In the list's own coordinates the grid starts at 245 - 42 = 203, which is 42 below the top
    // edge; half of an 80-high row fits there with 2 to spare.
    SceneObject* grid = Add(rt, list, "Grid", {0, (kListTop - kListBottom) / 2 - 42, 0});
    auto* cells = grid->AddComponent<Grid>();
    cells->SetCellSize(600, 80);
    cells->SetMaxPerLine(1);
    screen->gridRoom = grid;
    screen->itemRoom = rt.Assets().Template(kItemRoomTemplate);

    SceneObject* controls = Add(rt, root, "Controls", {});
    for (int tab = 0; tab < 4; ++tab) {
      // Gives onBtn0 to onBtn3, looked up by name on the root, so these strings have to match the
      // names the controller offers.
      std::string method = "onBtn" + std::to_string(tab);
      AddButton(rt, controls, "Tab" + std::to_string(tab), {kColumns[tab], kTabsY, 0})->SetClickTarget(root, method);
    }
    for (int value = 0; value < 4; ++value) {
      // The handler takes a number, so a closure carries it; value is copied because the loop
      // variable is gone by the time of a click.
      AddButton(rt, controls, "Filter" + std::to_string(value), {kColumns[value], kFiltersY, 0})->SetOnClick([self, value] {
        if (ListRoomController* live = self.Get()) live->OnClickFilter(value);
      });
    }
    AddButton(rt, controls, "TabWaiting", {kColumns[0], kSortY, 0})->SetClickTarget(root, "onTabWaiting");
    for (int key = 0; key < 2; ++key) {
      AddButton(rt, controls, "Sort" + std::to_string(key), {kColumns[1 + key], kSortY, 0})->SetOnClick([self, key] {
        if (ListRoomController* live = self.Get()) live->SortListRoom(key);
      });
    }
    AddButton(rt, controls, "Refresh", {kColumns[3], kSortY, 0})->SetClickTarget(root, "OnClickRefreshListRoom");
    AddButton(rt, controls, "Back", {-240, kBottomRowY, 0}, 120)->SetClickTarget(root, "onClickBack");
    AddButton(rt, controls, "Create", {-95, kBottomRowY, 0}, 150)->SetClickTarget(root, "OnClickCreateGame");
    AddButton(rt, controls, "QuickGame", {70, kBottomRowY, 0}, 180)->SetClickTarget(root, "OnClickQuickGame");

    // The password panel: modal over the list.
    SceneObject* pass = Add(rt, root, "PanelPassInput", {}, false);
    // Depth 10 against the list panel's 1 puts the password box above the rows.
    pass->AddComponent<Panel>()->SetDepth(kPasswordPanelDepth);
    AddModalBackdrop(*pass, "ConnectRoom");
    SceneObject* box = Add(rt, pass, "Main", {});
    auto* face = box->AddComponent<Sprite>();
    face->SetSize(520, 300);
    screen->PanelPassInput = pass;
    screen->RoomInfo = AddLabel(rt, box, "RoomInfo", {0, 100, 0}, 26);
    SceneObject* field = Add(rt, box, "CurrentPassword", {0, 20, 0});
    field->AddComponent<Sprite>()->SetSize(360, 56);
    field->AddComponent<TouchArea>()->SetSize(360, 56);
    auto* input = field->AddComponent<InputField>();
    input->SetLabel(AddLabel(rt, field, "Label"));
    input->SetPassword(true);
    screen->CurrentPassword = input;
    AddButton(rt, box, "Submit", {-100, -90, 0}, 160, 60)->SetClickTarget(root, "onSubmitPass");
    AddButton(rt, box, "Close", {100, -90, 0}, 160, 60)->SetClickTarget(root, "onClosePass");
  });
  return screen;
}

void RegisterConnectRoomScene(Runtime& runtime) {
  runtime.RegisterScene(std::string(Scenes::LIST_ROOM), [](Runtime& rt) { BuildConnectRoomScene(rt); });
}

}  // namespace velmora
