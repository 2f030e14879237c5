#include "session/connect_room_scene.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "session/list_room_controller.h"
#include "session/scenes.h"
#include "ui/display_size.h"

namespace velmora {
namespace {

Label* AddLabel(Runtime& rt, SceneObject* parent, const char* name) {
  return rt.CreateObject(name, parent)->AddComponent<Label>();
}

Button* AddButton(Runtime& rt, SceneObject* parent, const std::string& name) {
  SceneObject* button = rt.CreateObject(name, parent);
  button->AddComponent<TouchArea>()->SetSize(120, 60);
  return button->AddComponent<Button>();
}

void BuildRow(SceneObject& row) {
  Runtime& rt = row.GetRuntime();
  auto* item = row.AddComponent<ItemRoomController>();
  item->textIDRoom = AddLabel(rt, &row, "IdRoom");
  item->textBetValue = AddLabel(rt, &row, "BetValue");
  item->textNumPlayer = AddLabel(rt, &row, "NumPlayer");
  item->objLock = rt.CreateObject("Lock", &row, false);
  row.AddComponent<TouchArea>()->SetSize(600, 80);
  row.AddComponent<Button>()->SetClickTarget(&row, "OnClickSelectRoom");
}

}  // namespace

ListRoomController* BuildConnectRoomScene(Runtime& rt) {
  rt.Assets().AddTemplate({kItemRoomTemplate, "ItemRoom", true, BuildRow});
  ListRoomController* screen = nullptr;
  rt.BuildDeferred([&] {
    SceneObject* root = rt.CreateObject("ConnectRoom");
    root->SetLocalPosition(DisplaySize::Centre());
    screen = root->AddComponent<ListRoomController>();
    Handle<ListRoomController> self(screen);

    SceneObject* header = rt.CreateObject("Header", root);
    screen->textGameName = AddLabel(rt, header, "GameName");
    screen->textUserName = AddLabel(rt, header, "UserName");
    screen->textUserMoney = AddLabel(rt, header, "UserMoney");
    screen->textID = AddLabel(rt, header, "UserId");
    screen->imgUserAvatar = rt.CreateObject("Avatar", header)->AddComponent<TextureView>();
    screen->Music = rt.CreateObject("Music", root);

    SceneObject* list = rt.CreateObject("ListRoom", root);
    screen->imgBackRoundScrollRoom = list->AddComponent<Sprite>();
    SceneObject* grid = rt.CreateObject("Grid", list);
    grid->AddComponent<Grid>();
    screen->gridRoom = grid;
    screen->itemRoom = rt.Assets().Template(kItemRoomTemplate);

    SceneObject* controls = rt.CreateObject("Controls", root);
    for (int tab = 0; tab < 4; ++tab) {
      std::string method = "onBtn" + std::to_string(tab);
      AddButton(rt, controls, "Tab" + std::to_string(tab))->SetClickTarget(root, method);
    }
    const std::pair<const char*, const char*> presses[] = {
        {"TabWaiting", "onTabWaiting"},  {"Refresh", "OnClickRefreshListRoom"}, {"Create", "OnClickCreateGame"},
        {"QuickGame", "OnClickQuickGame"}, {"Back", "onClickBack"},
    };
    for (const auto& [name, method] : presses) AddButton(rt, controls, name)->SetClickTarget(root, method);
    for (int value = 0; value < 4; ++value) {
      AddButton(rt, controls, "Filter" + std::to_string(value))->SetOnClick([self, value] {
        if (ListRoomController* live = self.Get()) live->OnClickFilter(value);
      });
    }
    for (int key = 0; key < 2; ++key) {
      AddButton(rt, controls, "Sort" + std::to_string(key))->SetOnClick([self, key] {
        if (ListRoomController* live = self.Get()) live->SortListRoom(key);
      });
    }

    SceneObject* pass = rt.CreateObject("PanelPassInput", root, false);
    screen->PanelPassInput = pass;
    screen->RoomInfo = AddLabel(rt, pass, "RoomInfo");
    auto* input = rt.CreateObject("CurrentPassword", pass)->AddComponent<InputField>();
    input->SetPassword(true);
    screen->CurrentPassword = input;
    AddButton(rt, pass, "Submit")->SetClickTarget(root, "onSubmitPass");
    AddButton(rt, pass, "Close")->SetClickTarget(root, "onClosePass");
  });
  return screen;
}

void RegisterConnectRoomScene(Runtime& runtime) {
  runtime.RegisterScene(std::string(Scenes::LIST_ROOM), [](Runtime& rt) { BuildConnectRoomScene(rt); });
}

}  // namespace velmora
