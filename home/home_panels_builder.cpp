#include "home/home_panels_builder.h"

#include <string>
#include <tuple>
#include <utility>

#include "home/avatar_change.h"
#include "home/avatar_info.h"
#include "home/carousel_game.h"
#include "home/scene_parts.h"
#include "home/main_menu.h"
#include "home/main_menu.h"
#include "home/menu_game_center.h"
#include "home/player_info.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

using namespace scene_parts;

constexpr const char* kAvatarItemTemplate = "Home/AvatarItem";

// The carousel's middle, and Play and Create under it.
constexpr Vec3 kCarouselAt{0, 100, 0};
constexpr float kPlayRow = -150;
// The side panels' tabs sit on the screen's edge below Play, where nothing else lies.
constexpr float kSideTabY = -250;
// The rules panel at its open place (local x 0): down the left side; shut, it lies 380
// further left with only its tab on the screen's edge.
constexpr float kLawWidth = 360;
constexpr float kLawCentreX = -320 + kLawWidth / 2;
// The header: the avatar at the top-left corner, the name, id, coins and experience by it.
constexpr Vec3 kAvatarAt{-262, 428, 0};
constexpr int kAvatarSize = 80;
constexpr float kHeaderTextX = -172;
// What the header's id, coins and level are: a small picture left of each.
constexpr float kHeaderCaptionX = -197;
constexpr int kHeaderCaptionWidth = 44;
constexpr int kHeaderCaptionHeight = 22;

Label* AddHeaderLabel(SceneObject* parent, std::string name, float y, int size) {
  Label* label = AddLabel(parent, std::move(name), {kHeaderTextX, y, 0});
  label->SetPivot({0, 0.5f});
  label->SetFontSize(size);
  return label;
}

}  // namespace

MainMenu* BuildGameCarousel(SceneObject& home) {
  auto* choice = home.GetOrAddComponent<MainMenu>();

  SceneObject* carousel = Add(&home, "Carousel", kCarouselAt);
  carousel->AddComponent<Panel>()->SetLocalClip({-kCarouselViewWidth / 2, -120, kCarouselViewWidth, 240});
  auto* view = carousel->AddComponent<ScrollView>();
  view->SetAxes(ScrollAxes::Horizontal);
  // The centring places the items; keeping the content inside the view would pull the first
  // and last items off the middle.
  view->SetRestrictWithinPanel(false);

  SceneObject* games = Add(carousel, "Games");
  games->AddComponent<Grid>()->SetCellSize(kCarouselItemWidth, 240);
  auto* center = games->AddComponent<MenuGameCenter>();
  for (const char* name : kCarouselItems) AddSprite(games, name, 180, 220);
  choice->_CenterObject = Handle<MenuGameCenter>(center);

  // Like the screen's other buttons, pressable only once the player record is in.
  for (auto [name, x, method] : {std::tuple{"BtnPlay", -110.0f, "onClickPlay"},
                                 std::tuple{"BtnCreateRoom", 110.0f, "onClickCreateRoom"}}) {
    SceneObject* button = AddButton(&home, name, {x, kPlayRow, 0}, &home, method);
    button->GetComponent<Sprite>()->SetSize(200, 70);
    choice->AllButton.emplace_back(button);
  }

  // The rules' box clips the text to its background (the rules' lines run long); the tab
  // stands outside it.
  SceneObject* law = Add(&home, "LawPanel");
  SceneObject* lawBox = Add(law, "Box");
  const Rect lawRect{kLawCentreX - kLawWidth / 2, -310, kLawWidth, 620};
  lawBox->AddComponent<Panel>()->SetLocalClip(lawRect);
  Sprite* lawBackground = AddSprite(lawBox, "LawBackground", static_cast<int>(kLawWidth), 620, {kLawCentreX, 0, 0});
  lawBackground->SetDepth(1);
  // Open, the rules cover the carousel: a press on them reaches nothing beneath.
  lawBackground->Object().AddComponent<TouchArea>()->SetBlocksInput(true);
  auto* rules = AddLabel(lawBox, "GAMELAW", {lawRect.x + 12, lawRect.y + lawRect.height - 12, 0});
  rules->SetPivot({0, 1});
  rules->SetFontSize(14);
  rules->SetDepth(2);
  rules->SetMarkupEnabled(true);
  rules->SetWrapWidth(kLawWidth - 24);
  SceneObject* tab = AddButton(law, "BtnLaw", {kLawCentreX + kLawWidth / 2 + 45, kSideTabY, 0}, &home, "onCloseLaw");
  tab->GetComponent<Sprite>()->SetSize(50, 120);
  choice->LawPanel = Handle<SceneObject>(law);
  choice->GAMELAW = Handle<Label>(rules);

  SceneObject* update = AddPopup(&home, "UPDATEPANEL");
  AddLabel(update->FindChild("Main"), "Content")->SetText("Trò chơi này chưa có trong phiên bản của bạn.");
  AddButton(update->FindChild("Main"), "BtnClose", {0, -150, 0}, &home, "onCloseUPD");
  choice->UPDATEPANEL = Handle<SceneObject>(update);
  return choice;
}

PlayerInfo* BuildPlayerInfo(SceneObject& parent) {
  SceneObject* root = Add(&parent, "PlayerInfo");
  auto* p = root->AddComponent<PlayerInfo>();

  SceneObject* header = Add(root, "Header");
  p->Name_Label = Handle<Label>(AddHeaderLabel(header, "Name_Label", 455, 24));
  p->ID_Label = Handle<Label>(AddHeaderLabel(header, "ID_Label", 430, 16));
  p->Coin_Label = Handle<Label>(AddHeaderLabel(header, "Coin_Label", 406, 20));
  p->EXP_Label = Handle<Label>(AddHeaderLabel(header, "EXP_Label", 384, 14));
  for (auto [name, y] : {std::pair{"IconId", 430.f}, std::pair{"IconCoin", 406.f}, std::pair{"IconLevel", 384.f}}) {
    AddSprite(header, name, kHeaderCaptionWidth, kHeaderCaptionHeight, {kHeaderCaptionX, y, 0});
  }
  auto* bar = Add(header, "Levelbar", {kHeaderTextX + 160, 384, 0})->AddComponent<ProgressBar>();
  bar->SetForeground(AddSprite(&bar->Object(), "Fill", 160, 12));
  p->Levelbar = Handle<ProgressBar>(bar);
  for (auto [name, field] : {std::pair{"_defaultAvatar", &p->_defaultAvatar}, std::pair{"ShowAvatar", &p->ShowAvatar}}) {
    TextureView* picture = AddTexture(header, name, kAvatarAt);
    picture->SetSize(kAvatarSize, kAvatarSize);
    *field = Handle<TextureView>(picture);
  }
  // The avatar itself is the profile button: a touch area over the picture, no face.
  SceneObject* infoButton = Add(header, "BtnInfo", kAvatarAt);
  infoButton->AddComponent<TouchArea>()->SetSize(kAvatarSize, kAvatarSize);
  infoButton->AddComponent<Button>()->SetClickTarget(root, "onOpeninfoPanel");

  SceneObject* info = AddPopup(root, "PlayerinfoPanel");
  SceneObject* box = info->FindChild("Main");
  p->PlayerinfoPanel = Handle<SceneObject>(info);
  p->AvatarFBinPanel = Handle<TextureView>(AddTexture(box, "AvatarFBinPanel", {-200, 80, 0}));
  p->AvatarDFinPanel = Handle<TextureView>(AddTexture(box, "AvatarDFinPanel", {-200, 80, 0}));
  // Each value with what it is on its left.
  for (auto [name, field, y] : {std::tuple{"LbName", &p->LbName, 140.f}, std::tuple{"LbId", &p->LbId, 110.f},
                                std::tuple{"LbExp", &p->LbExp, 80.f}, std::tuple{"LbCoin", &p->LbCoin, 50.f},
                                std::tuple{"LbCash", &p->LbCash, 20.f}, std::tuple{"LbEmail", &p->LbEmail, -10.f},
                                std::tuple{"LbPhone", &p->LbPhone, -40.f}}) {
    AddSprite(box, std::string("Caption") + (name + 2), 130, 26, {-50, y, 0});
    Label* value = AddLabel(box, name, {25, y, 0});
    value->SetPivot({0, 0.5f});
    *field = Handle<Label>(value);
  }
  AddButton(box, "BtnChangeName", {-200, -80, 0}, root, "onClickChangeName");
  AddButton(box, "BtnEmail", {0, -80, 0}, root, "onChangeEmail");
  AddButton(box, "BtnPhone", {200, -80, 0}, root, "onChangePhone");
  AddButton(box, "BtnUpdate", {-100, -160, 0}, root, "onUpdateinfo");
  AddButton(box, "BtnClose", {100, -160, 0}, root, "onCloseinfoPanel");

  SceneObject* rename = AddPopup(root, "ChangeNamePanel");
  box = rename->FindChild("Main");
  SceneObject* field = Add(box, "Input");
  p->NewName = Handle<Label>(AddLabel(field, "NewName"));
  field->AddComponent<InputField>()->SetLabel(p->NewName.Get());
  p->ChangeNamePanel = Handle<SceneObject>(rename);
  AddButton(box, "BtnOK", {-100, -120, 0}, root, "onClickXacNhanNewName");
  AddButton(box, "BtnCancel", {100, -120, 0}, root, "onClickCancelChangeName");

  SceneObject* input = AddPopup(root, "PanelInput");
  box = input->FindChild("Main");
  p->PanelInput = Handle<SceneObject>(input);
  p->Title = Handle<Label>(AddLabel(box, "Title", {0, 150, 0}));
  p->Content = Handle<Label>(AddLabel(box, "Content", {0, 100, 0}));
  SceneObject* inputField = Add(box, "Inputfield");
  AddLabel(inputField, "Text");
  p->Inputfield = Handle<InputField>(inputField->AddComponent<InputField>());
  p->onAcceptInput = Handle<Button>(AddButton(box, "BtnAccept", {-100, -120, 0}, root, "OKmail")->GetComponent<Button>());
  AddButton(box, "BtnCancel", {100, -120, 0}, root, "CancelInput");

  if (MainMenu* home = parent.GetComponent<MainMenu>()) home->_playerInfo = Handle<PlayerInfo>(p);
  return p;
}

AvatarChange* BuildAvatarChange(SceneObject& parent) {
  Runtime& rt = parent.GetRuntime();
  if (!rt.Assets().Template(kAvatarItemTemplate)) {
    rt.Assets().AddTemplate({kAvatarItemTemplate, "AvatarItem", true, [](SceneObject& item) {
                               auto* info = item.AddComponent<AvatarInfo>();
                               // The picture itself is the button's face.
                               Sprite* face = item.AddComponent<Sprite>();
                               face->SetAtlas("AvatarAtlas");
                               face->SetSize(100, 100);
                               item.AddComponent<Button>();
                               info->AvatarSprite = Handle<Sprite>(face);
                               info->ShowCircle = Handle<Sprite>(AddSprite(&item, "ShowCircle", 110, 110));
                             }});
  }
  SceneObject* root = Add(&parent, "AvatarChange");
  auto* picker = root->AddComponent<AvatarChange>();
  picker->AvatarAtlas = "AvatarAtlas";
  picker->itemTemplate = kAvatarItemTemplate;
  SceneObject* panel = AddPopup(root, "AvatarChangePanel");
  SceneObject* box = panel->FindChild("Main");
  SceneObject* grid = Add(box, "Grid", {-250, 150, 0});
  auto* layout = grid->AddComponent<Grid>();
  layout->SetCellSize(120, 120);
  layout->SetMaxPerLine(5);
  picker->AvatarChangePanel = Handle<SceneObject>(panel);
  picker->grid = Handle<SceneObject>(grid);
  AddButton(box, "BtnOK", {-100, -160, 0}, root, "onOKButton");
  AddButton(box, "BtnClose", {100, -160, 0}, root, "onClosePanel");
  // The picker's button under the avatar, as wide as it (the header's captions lie at its
  // right).
  SceneObject* button = AddButton(&parent, "AvatarButton", {kAvatarAt.x, kAvatarAt.y - kAvatarSize / 2 - 16, 0},
                                  root, "OpenPanel");
  button->GetComponent<Sprite>()->SetSize(kAvatarSize, 28);
  picker->AvatarButton = Handle<SceneObject>(button);
  return picker;
}

}  // namespace velmora
