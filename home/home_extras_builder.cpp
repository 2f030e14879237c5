/*
 * Builds a large part of the home screen's object tree in code and stores handles to the pieces in
 * MainMenu and in the managers placed on the popups. BuildHomeExtras runs one builder per area. A
 * builder registers the row templates it needs, adds popups under the screen's root, fills their
 * "Main" child and assigns the manager's fields. Controls name their handler as a string on a
 * target object, so the compiler does not check these names, and the target has to be the object
 * carrying the component with that method. The screen's "Buttons" group must be there beforehand,
 * because badges and the option menu look up their buttons in it.
 */
#include "home/home_extras_builder.h"

#include <string>
#include <utility>

#include "home/daily_manager.h"
#include "home/gop_y.h"
#include "home/leaderboard_manager.h"
#include "home/level_up_effect.h"
#include "home/mail_info.h"
#include "home/main_menu.h"
#include "home/menu_effect.h"
#include "home/notice_board.h"
#include "home/scene_parts.h"
#include "platform/device/device.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/table.h"
#include "platform/widgets/text_list.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/toggle.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

using namespace scene_parts;

// These paths are the keys under which row templates are both registered and fetched, so each
// builder uses the same constant for the two steps.
constexpr const char* kMailRow = "Home/MailRow";
constexpr const char* kPromotionRow = "Home/PromotionRow";
constexpr const char* kEventRow = "Home/EventRow";
constexpr const char* kMissionRow = "Home/MissionRow";
constexpr const char* kLeaderboardRow = "Home/LeaderboardRow";
// The fish panel numbers its items from 1 to this count. They start at x -250 and step by 100,
// which is centred for six items; another count needs another start.
constexpr int kFishKinds = 6;

// A one-line input with its label as the child "Label".
InputField* AddInput(SceneObject* parent, std::string name, Vec3 at = {}) {
  SceneObject* object = Add(parent, std::move(name), at);
  // The press area has one fixed size for all inputs built here. The chat row depends on the 300
  // width to leave room for its Send button.
  object->AddComponent<TouchArea>()->SetSize(300, 50);
  auto* field = object->AddComponent<InputField>();
  field->SetLabel(AddLabel(object, "Label"));
  return field;
}

// Adds a new label on each call rather than finding an existing one, so call it once per button
// and keep the result if it is needed again.
Label* ButtonLabel(SceneObject* button) { return AddLabel(button, "Label"); }

// A badge on the top-right corner of one of the screen's buttons.
SceneObject* AddBadge(SceneObject* root, std::string name, const char* button) {
  // Without such a button the badge falls back to the root's origin. The position is read relative
  // to "Buttons" but applied under the root, so the two agree as long as that group lies at the
  // root's origin. It is copied once: moving the button later does not move the badge.
  const SceneObject* on = root->Find(std::string("Buttons/") + button);
  const Vec3 at = on != nullptr ? on->LocalPosition() + Vec3{34, 20, 0} : Vec3{};
  // The last argument makes the badge start inactive; the caller keeps the returned object so that
  // it can be shown later.
  SceneObject* badge = Add(root, std::move(name), at, false);
  AddSprite(badge, "Badge", 24, 24)->SetDepth(1);
  return badge;
}

// The first registration of a path wins. When the screen is built again in the same runtime, the
// earlier builder stays, together with whatever it captured, such as a notice row's link.
void RegisterTemplate(Runtime& rt, const char* path, const char* name, std::function<void(SceneObject&)> build) {
  if (!rt.Assets().Template(path)) rt.Assets().AddTemplate({path, name, true, std::move(build)});
}

// Runs once for each row made from the template. It fills MailInfo's handles so that the row's
// code need not search for its children by name.
void BuildMailRow(SceneObject& row) {
  auto* info = row.AddComponent<MailInfo>();
  row.AddComponent<TouchArea>()->SetSize(560, 70);  // drags the list
  info->MailBG = Add(&row, "MailBG");
  AddSprite(info->MailBG.Get(), "Background", 560, 70);
  info->Decription = AddLabel(&row, "Decription", {-100, 0, 0});
  // Open (or the opened mark) and Delete side by side at the row's right end.
  info->OpenedMail = &AddSprite(&row, "OpenedMail", 60, 60, {125, 0, 0})->Object();
  // Open hangs under "Mail", so hiding that one object hides the button with it and leaves the
  // place to the opened mark at the same x. With centred faces Open spans 75 to 175 and Delete 180
  // to 280, which is the right edge of the 560 wide row.
  SceneObject* unread = Add(&row, "Mail");
  info->NotOpenMail = unread;
  SceneObject* open = AddButton(unread, "Button - Open", {125, 0, 0}, &row, "");
  open->GetComponent<Sprite>()->SetSize(100, 56);
  ButtonLabel(open)->SetText("Mở");
  info->ButtonOpenMail = open->GetComponent<Button>();
  SceneObject* remove = AddButton(&row, "Button - Delete", {230, 0, 0}, &row, "SendIdtoDeleteMail");
  remove->GetComponent<Sprite>()->SetSize(100, 56);
  ButtonLabel(remove)->SetText("Xóa");
  info->ButtonDeleteMail = remove->GetComponent<Button>();
}

// Works for any Row with url, Title, Description and ButtonLink fields and an onClickOpenLink
// method. The link is captured by value because the returned function is stored in the template
// and runs after this call has ended.
template <class Row>
std::function<void(SceneObject&)> NoticeRowBuilder(std::string url) {
  return [url](SceneObject& object) {
    auto* row = object.AddComponent<Row>();
    row->url = url;
    row->Title = AddLabel(&object, "Title", {-150, 15, 0});
    row->Description = AddLabel(&object, "Description", {-150, -15, 0});
    row->ButtonLink = AddButton(&object, "ButtonLink", {220, 0, 0}, &object, "onClickOpenLink")->GetComponent<Button>();
  };
}

// Unlike the other rows, this one gets no component to hold its labels. They can be told apart by
// child name, so the three names must stay in step with the code that fills the rows.
void BuildLeaderboardRow(SceneObject& row) {
  row.AddComponent<TouchArea>()->SetSize(560, 60);
  AddLabel(&row, "XepHang", {-240, 0, 0});
  AddLabel(&row, "Ten", {-80, 0, 0});
  AddLabel(&row, "Achieve", {180, 0, 0});
}

void BuildMailBox(MainMenu& home) {
  SceneObject* root = &home.Object();
  Runtime& rt = root->GetRuntime();
  RegisterTemplate(rt, kMailRow, "MailRow", BuildMailRow);
  // The lookup is dereferenced without a check, so the registration above has to come first.
  home.Mailpref = *rt.Assets().Template(kMailRow);

  SceneObject* panel = AddPopup(root, "PanelListMail");
  auto* popup = panel->AddComponent<MailPopupControl>();
  SceneObject* box = panel->FindChild("Main");
  // The list: its own layer just above the box's backdrop, below the close button's row.
  SceneObject* scroll = Add(box, "Scroll");
  // The list needs a panel of its own for the clip, which cuts rows off outside x -300 to 300 and
  // y -195 to 125 as they scroll. The clip belongs to the scroll object, not to the grid that
  // holds the rows.
  auto* list = scroll->AddComponent<Panel>();
  list->SetDepth(kPanelDepth + 1);
  list->SetLocalClip({-300, -195, 600, 320});
  scroll->AddComponent<ScrollView>()->SetAxes(ScrollAxes::Vertical);
  auto* grid = Add(scroll, "Grid", {0, 85, 0})->AddComponent<Grid>();
  // Cells are 75 high for rows of 70, leaving a gap of 5 between neighbours. One cell per line
  // makes the grid a single column.
  grid->SetCellSize(560, 75);
  grid->SetMaxPerLine(1);
  home.GridView.emplace_back(grid);
  AddCloseButton(box, root, "onCloseMailList");

  // The confirmation is a child of the list's popup, so it cannot stay visible once that popup is
  // hidden. Its buttons still call the root, while MailPopupControl on the list's popup holds the
  // handles.
  SceneObject* confirm = AddPopup(panel, "_popup_seemail");
  confirm->GetComponent<Panel>()->SetDepth(kPanelDepth + 2);  // over the list
  SceneObject* main = confirm->FindChild("Main");
  popup->_popup_seemail = confirm;
  popup->_title = AddLabel(main, "_title", {0, 150, 0});
  popup->_content = AddLabel(main, "_content", {0, 40, 0});
  SceneObject* ok = AddButton(main, "_btnOK", {-100, -140, 0}, root, "NhanMailClick");
  popup->_btnOK = ok;
  popup->_textOK = ButtonLabel(ok);
  popup->_btnCancel = AddButton(main, "_btnCancel", {100, -140, 0}, root, "onClickCancelMail");
  home.PanelListMail = popup;

  home.MailNotification = AddBadge(root, "MailNotification", "BtnMail");

  // The gift code popup has no manager of its own: both buttons call the root, and MainMenu keeps
  // just the popup object. The input is reachable as "CodeInput" under "Main".
  SceneObject* gift = AddPopup(root, "PanelGiftCode");
  SceneObject* giftBox = gift->FindChild("Main");
  AddInput(giftBox, "CodeInput")->SetDefaultText(MainMenu::kGiftcodePlaceholder);
  AddButton(giftBox, "BtnOK", {-100, -120, 0}, root, "onClickXacNhanCode");
  AddButton(giftBox, "BtnCancel", {100, -120, 0}, root, "onClickCancelCode");
  home.PanelGiftCode = gift;
}

void BuildNotices(MainMenu& home) {
  SceneObject* root = &home.Object();
  Runtime& rt = root->GetRuntime();
  // The promotion and mission rows lead to the fan page, where those notices are told.
  const std::string fanpage = CurrentSettings().Get("links.fanpage");
  RegisterTemplate(rt, kPromotionRow, "PromotionRow", NoticeRowBuilder<infoKhuyenMai>(fanpage));
  RegisterTemplate(rt, kEventRow, "EventRow", NoticeRowBuilder<infoSuKien>(""));
  RegisterTemplate(rt, kMissionRow, "MissionRow", NoticeRowBuilder<infoNhiemVu>(fanpage));

  SceneObject* panel = AddPopup(root, "PanelLoadData");
  auto* board = panel->AddComponent<LoadDataManager>();
  SceneObject* box = panel->FindChild("Main");
  float x = -200;
  // Each pair ties a column's object name to the address of the board field that receives its
  // table. The loop copies the pointer, not the field, so the assignment through it reaches the
  // board. The columns land at x -200, 0 and 200.
  for (auto [name, table] : {std::pair{"TBKhuyenMai", &board->TBKhuyenMai}, std::pair{"TBSuKien", &board->TBSuKien},
                             std::pair{"TBNhiemVu", &board->TBNhiemVu}}) {
    auto* layout = Add(box, name, {x, 150, 0})->AddComponent<Table>();
    layout->SetColumns(1);
    *table = layout;
    x += 200;
  }
  // Each kind has its own template because the row component differs, even though the layout is
  // the same.
  board->KhuyenMaiRow = *rt.Assets().Template(kPromotionRow);
  board->SuKienRow = *rt.Assets().Template(kEventRow);
  board->NhiemVuRow = *rt.Assets().Template(kMissionRow);
  AddCloseButton(box, root, "onClickCloseArchive");
  home.PanelLoadData = board;
  home.PronNotification = AddBadge(root, "PronNotification", "BtnEvent");

  SceneObject* dailyPanel = AddPopup(root, "DailyBonusPanel");
  auto* daily = dailyPanel->AddComponent<DailyManager>();
  SceneObject* dailyBox = dailyPanel->FindChild("Main");
  for (int day = 1; day <= DailyManager::kDays; ++day) {
    // Seven days fill the width evenly: day 1 is at -255, day 4 at 0 and day 7 at 255.
    const float x = -255.0f + 85.0f * static_cast<float>(day - 1);
    SceneObject* cell = Add(dailyBox, "Day" + std::to_string(day), {x, 0, 0});
    // Days count from 1 but these lists from 0, so day 3's reward label and stamp are both at
    // index 2. Adding the two in the same pass keeps the indexes matched.
    daily->dayReward.emplace_back(AddLabel(cell, "Reward", {0, -40, 0}));
    daily->dayRecieved.emplace_back(AddSprite(cell, "Stamp", 70, 70));
  }
  // The close button calls the daily popup itself, where DailyManager sits, and not the root.
  AddCloseButton(dailyBox, dailyPanel, "onClickCancelDaily");
  daily->StampRecieved = rt.Assets().Clip("Sounds/StampRecieved");
  home.DailyBonusPanel = daily;
}

void BuildOptions(MainMenu& home) {
  SceneObject* root = &home.Object();
  // If the option button is absent, its face and icon are skipped and BtnOption is left unset,
  // while the menu below is still built.
  if (SceneObject* option = root->Find("Buttons/BtnOption")) {
    // The button tints its face; the icon's colour tells whether the menu is open.
    if (Button* button = option->GetComponent<Button>()) button->SetTintTarget(AddSprite(option, "Face", 70, 56));
    home.BtnOption = AddSprite(option, "Icon", 40, 40);
  }

  // The menu is a row across the screen under the header. Shut, it sits at the option button,
  // its row above the clip below the header and so unseen; open, it has dropped into view.
  SceneObject* menu = Add(root, "OptionMenu");
  // The clip's top is 35 below the option button's centre and its height equals the drop. A shut
  // item is centred 60 above the button and is 52 high, so its lower edge is 34 above the button's
  // centre and 69 above the clip.
  constexpr float kClipTop = kOptionButtonY - 35;
  menu->AddComponent<Panel>()->SetLocalClip({-320, kClipTop - MainMenu::kOptionDrop, 640, MainMenu::kOptionDrop});
  SceneObject* group = Add(menu, "OptionGroup", {kOptionButtonX, kOptionButtonY, 0});
  constexpr float kItemStep = 88;
  constexpr float kItemsAbove = 60;
  // Items are placed relative to the group, which sits at the option button, so subtracting the
  // button's x centres the row on the screen. The seven items then lie at screen x -264, -176 and
  // so on to 264. Adding an item means changing the factor 3 as well.
  float x = -3 * kItemStep - kOptionButtonX;
  const std::pair<const char*, const char*> kItems[] = {
      {"BtnSetting", "onBtnSetting"},   {"BtnLeaderboard", "onClickOpenLeaderboard"},
      {"BtnWheel", "onOpenWheel"},      {"BtnOnlineReward", "onClickOnlineReward"},
      {"BtnGopY", "onClickGopY"},       {"BtnRate", "onClickRateMe"},
      {"BtnFanpage", "onClickFanpage"},
  };
  for (auto [name, method] : kItems) {
    AddButton(group, name, {x, kItemsAbove, 0}, root, method)->GetComponent<Sprite>()->SetSize(84, 52);
    x += kItemStep;
  }
  home.OptionGroup = group;

  SceneObject* setting = AddPopup(root, "PanelSetting");
  SceneObject* box = setting->FindChild("Main");
  // The box stays shown; its checkmark shows whether invitations are taken. The words beside
  // it say what it is, and a press on them toggles it too.
  SceneObject* invite = Add(box, "inviteToggle", {-150, 120, 0});
  // The touch area is 240 wide around the toggle's centre, from -120 to 120. The box covers -120
  // to -72 and the caption -60 to 120, so the area ends exactly at their outer edges.
  Sprite* check = AddSprite(invite, "Box", 48, 48, {-96, 0, 0});
  AddSprite(invite, "InviteCaption", 180, 48, {30, 0, 0});
  invite->AddComponent<TouchArea>()->SetSize(240, 48);
  auto* toggle = invite->AddComponent<Toggle>();
  toggle->SetCheckmark(AddSprite(&check->Object(), "Checkmark", 40, 40));
  toggle->change_targets().Add(root, "onToggleChange");
  home.inviteToggle = toggle;
  // The two music buttons share one spot, like two faces of a switch, so showing one goes with
  // hiding the other. MainMenu gets both objects for that.
  home.BtnMusicOn = AddButton(box, "BtnMusicOn", {100, 120, 0}, root, "onBtnMusicOn");
  home.BtnMusicOff = AddButton(box, "BtnMusicOff", {100, 120, 0}, root, "onBtnMusicOff");
  auto* slider = Add(box, "SliderSound", {0, 40, 0})->AddComponent<Slider>();
  slider->SetForeground(AddSprite(&slider->Object(), "Fill", 300, 20));
  slider->SetValue(1);
  auto* quality = Add(box, "ListQuality", {0, -40, 0})->AddComponent<PopupList>();
  quality->SetLabel(AddLabel(&quality->Object(), "Label"));
  for (std::string_view name : Device::kQualityNames) quality->AddItem(std::string(name));
  // The starting value is a text taken from the same table as the items, so it matches one of the
  // entries just added.
  quality->SetValue(std::string(Device::kQualityNames[Device::kDefaultQualityIndex]));
  AddButton(box, "BtnDone", {-100, -150, 0}, root, "onOptionDone");
  AddButton(box, "BtnClose", {100, -150, 0}, root, "onCloseSetting");
  home.PanelSetting = setting;

  SceneObject* feedback = AddPopup(root, "GopYPanel");
  // GopY sits on the popup, so Send and Close target the popup and not the root. The address is
  // read from the settings once, when the form is built.
  auto* form = feedback->AddComponent<GopY>();
  SceneObject* formBox = feedback->FindChild("Main");
  form->MailTitle = AddInput(formBox, "MailTitle", {0, 120, 0});
  form->MailContent = AddInput(formBox, "MailContent", {0, 20, 0});
  form->email = CurrentSettings().Get("links.feedback_mail");
  AddButton(formBox, "BtnSend", {-100, -150, 0}, feedback, "onSendMail");
  AddButton(formBox, "BtnClose", {100, -150, 0}, feedback, "onClose");
  home.GopYPanel = form;

  // Older forms, hidden until their handlers show them, and the old SMS and exit buttons,
  // hidden too: nothing on the screen leads to them. The exit name stays open (unseen) as the
  // exit handler looks it up by name.
  SceneObject* old = Add(root, "OldPanels");
  // This object and its field differ from the newer GopYPanel only in the case of the first
  // letter. Its Send button uses the same method name too, but calls it on the root.
  SceneObject* oldMail = Add(old, "gopYPanel", {}, false);
  home.gopYPanel = oldMail;
  home.mailSubject = AddInput(oldMail, "mailSubject");
  home.mailBody = AddInput(oldMail, "mailBody");
  AddButton(oldMail, "BtnSend", {-100, -150, 0}, root, "onSendMail");
  AddButton(oldMail, "BtnClose", {100, -150, 0}, root, "onCloseMail");
  home.totalMainPanel = root->FindChild("Buttons");
  SceneObject* card = Add(old, "CardPanel", {}, false);
  home.sothe = AddInput(card, "sothe");
  home.soserial = AddInput(card, "soserial");
  AddButton(card, "BtnVT", {-150, -80, 0}, root, "onCardVT");
  AddButton(card, "BtnMobi", {0, -80, 0}, root, "onCardMobi");
  AddButton(card, "BtnVina", {150, -80, 0}, root, "onCardVina");
  AddButton(card, "BtnSend", {0, -150, 0}, root, "onCardSendFinal");
  home.btnSMS = AddButton(old, "btnSMS", {}, root, "onExitAppOpen");
  home.btnSMS->SetActive(false);
  // Unseen, it takes no touches either: it lies over the middle of the screen.
  AddInput(old, "Label - Name")->Object().GetComponent<TouchArea>()->SetEnabled(false);
  AddButton(old, "BtnExit", {0, -220, 0}, root, "onClickExit")->SetActive(false);
}

void BuildChat(MainMenu& home) {
  SceneObject* root = &home.Object();
  SceneObject* object = Add(root, "MenuEffect");
  // The chat's parts are children of this one object, so sliding it moves them together. Their
  // positions are written for the shut state.
  auto* chat = object->AddComponent<MenuEffect>();
  // Shut (local x 0) the chat lies past the right edge; open it has slid 450 left, onto the
  // right of the screen.
  // The input row sits above the hub's mini-game button, which shares the bottom right, and
  // left of the side panel's tab.
  constexpr float kChatX = 320 + 225;
  constexpr float kChatRowY = -320;
  Sprite* bg = AddSprite(object, "BG", 450, 900, {kChatX, 0, 0});
  // This turns off just the sprite, not its object, which still carries the touch area added next.
  bg->SetEnabled(false);
  // Open, the chat takes the presses on it: the home screen's buttons beneath stay quiet.
  bg->Object().AddComponent<TouchArea>()->SetBlocksInput(true);
  // With the chat open, the input is centred at x 20 and its 300 wide touch area runs from -130 to
  // 170, starting at the backdrop's left edge.
  chat->Chatinput = AddInput(object, "Chatinput", {kChatX - 75, kChatRowY, 0});
  SceneObject* lines = Add(object, "TextList", {kChatX, 40, 0});
  auto* list = lines->AddComponent<TextList>();
  Label* shown = AddLabel(lines, "Label");
  // Being 420 wide, the text leaves 15 on either side of the backdrop. If centred on y 40 it ends
  // at -290, just above the input row, whose top is at -295.
  shown->SetSize(420, 660);
  list->SetLabel(shown);
  chat->TextListControl = list;
  // Left of the side panel's tab at the right edge.
  AddButton(object, "BtnSend", {kChatX + 125, kChatRowY, 0}, object, "OnSendChat")->GetComponent<Sprite>()->SetSize(90, 50);
  home.menuEffect = chat;

  // Open (local x 0) the second side panel covers the right of the screen; shut, it lies 380
  // further right with only its tab on the screen's edge.
  SceneObject* side = Add(root, "ChatPanel");
  AddSprite(side, "BG", 380, 900, {320 - 190, 0, 0});
  // The tab's centre is half its width beyond the panel's left edge: the panel spans -60 to 320
  // and the tab -110 to -60. With the panel shut, 380 further right, the tab reaches exactly to
  // the screen's edge at 320.
  AddButton(side, "BtnClose", {320 - 380 - 25, -250, 0}, root, "onCloseChat")->GetComponent<Sprite>()->SetSize(50, 120);
  home.ChatPanel = side;
}

void BuildLeaderboard(MainMenu& home) {
  SceneObject* root = &home.Object();
  Runtime& rt = root->GetRuntime();
  RegisterTemplate(rt, kLeaderboardRow, "LeaderboardRow", BuildLeaderboardRow);

  SceneObject* panel = AddPopup(root, "PanelLeaderboard");
  auto* board = panel->AddComponent<LeaderboardManager>();
  SceneObject* box = panel->FindChild("Main");
  // The sort view's two halves fade on layers of their own just above the box's backdrop.
  SceneObject* moving = Add(box, "MovingPanel", {-370, 0, 0});
  moving->AddComponent<Panel>()->SetDepth(kPanelDepth + 1);
  // The fade track is added disabled so that it does not play while the screen is being built. The
  // same goes for the select panel's track below.
  moving->AddComponent<OpacityTrack>(0.0f, 1.0f, 0.5)->SetEnabled(false);
  AddButton(moving, "BtnTopXu", {0, 120, 0}, panel, "onClickM1");
  AddButton(moving, "BtnTopQuaySo", {0, 50, 0}, panel, "onClickM2");
  AddButton(moving, "BtnTopBanCa", {0, -20, 0}, panel, "onClickM3");
  SceneObject* select = Add(moving, "SelectGO", {0, -90, 0}, false);
  SceneObject* chooser = Add(select, "SelectMethod");
  auto* periods = chooser->AddComponent<PopupList>();
  Label* choice = AddLabel(chooser, "Label");
  periods->SetLabel(choice);
  periods->change_targets().Add(panel, "onChangeSelect");
  // The popup list writes its choice into this label, and the manager shares it, so the manager
  // can read the chosen text without holding the list.
  board->SelectGO = select;
  board->onChangeLabel = choice;
  // No target is given here because the fish panel this button opens does not exist yet. Its click
  // action is set further down, once the panel is built.
  board->BtnFishSelect = AddButton(moving, "BtnFishSelect", {0, -150, 0}, nullptr, "");
  board->BtnFishSelect->SetActive(false);
  AddButton(moving, "BtnSort", {0, -210, 0}, panel, "onClickSort");
  board->MovingPanel = moving;

  SceneObject* selectPanel = Add(box, "SelectPanel", {-210, 150, 0});
  selectPanel->AddComponent<Panel>()->SetDepth(kPanelDepth + 1);
  auto* selectFade = selectPanel->AddComponent<OpacityTrack>(0.0f, 1.0f, 0.5);
  selectFade->SetEnabled(false);
  AddButton(selectPanel, "BtnShowSelect", {}, panel, "onShowSelectPanel");
  // This field holds the fade track itself, while MovingPanel above holds the scene object.
  board->SelectPanel = selectFade;

  SceneObject* fish = AddPopup(panel, "PanelSelectFish");
  fish->GetComponent<Panel>()->SetDepth(kPanelDepth + 2);  // over the sort view
  SceneObject* fishBox = fish->FindChild("Main");
  for (int id = 1; id <= kFishKinds; ++id) {
    const float x = -250.0f + 100.0f * static_cast<float>(id - 1);
    SceneObject* item = Add(fishBox, "Fish" + std::to_string(id), {x, 0, 0});
    auto* info = item->AddComponent<LeaderBoardArrowInfo>();
    info->fishID = id;
    info->Fishpic = AddTexture(item, "Fishpic");
    // Each item is its own click target, so a press runs onClickThis on the item that carries the
    // matching fishID.
    item->AddComponent<Button>()->SetClickTarget(item, "onClickThis");
  }
  AddButton(fishBox, "BtnOK", {0, -150, 0}, panel, "onChonLoaiCa");
  board->PanelSelectFish = fish;
  // The fish-type button opens the fish panel.
  board->BtnFishSelect->GetComponent<Button>()->SetOnClick([fish = Handle<SceneObject>(fish)] {
    if (SceneObject* p = fish.Get()) p->SetActive(true);
  });

  auto* rows = Add(box, "LoadPlace", {0, 120, 0})->AddComponent<Grid>();
  // The row spacing comes from LeaderboardManager, so the grid and the manager work with the same
  // distance between rows.
  rows->SetCellSize(560, LeaderboardManager::kRowSpacing);
  rows->SetMaxPerLine(1);
  board->LoadPlace = rows;
  board->rowTemplate = *rt.Assets().Template(kLeaderboardRow);
  board->LabelChangeToSort = AddLabel(box, "Title", {0, 160, 0});
  AddCloseButton(box, panel, "onCloseLeaderboard");
  home.PanelLeaderboard = board;
}

void BuildLevelCounter(MainMenu& home) {
  SceneObject* root = &home.Object();
  Runtime& rt = root->GetRuntime();
  SceneObject* object = Add(root, "LevelUpEffect");
  auto* counter = object->AddComponent<LevelUpEffect>();
  // This popup hangs under the counter's own object, so it lives as long as the counter, and its
  // close button calls the counter. The label and the button are direct children of the popup, not
  // of a "Main" box.
  SceneObject* popup = AddPopup(object, "LvUpPanel");
  AddLabel(popup, "Content");
  AddButton(popup, "BtnClose", {0, -120, 0}, object, "onClickCloseLVUP");
  counter->LvUpPanel = popup;
  counter->lvUP = rt.Assets().Clip("Sounds/LevelUp");

  // The local level under the avatar, at the top-left corner.
  SceneObject* level = Add(root, "PlayerLevel", {-255, 372, 0});
  auto* view = level->AddComponent<PlayerLevel>();
  view->CurrentLevel = AddLabel(level, "CurrentLevel", {-30, 0, 0});
  view->CurrentLevel->SetFontSize(14);
  auto* bar = Add(level, "Levelbar", {15, 0, 0})->AddComponent<ProgressBar>();
  // The fill is 54 wide around x 15, so it starts at -12, to the right of the level number centred
  // at -30.
  bar->SetForeground(AddSprite(&bar->Object(), "Fill", 54, 8));
  view->Levelbar = bar;
  // These two are bare named objects: they are given no component and no handle here.
  Add(root, "Camera");
  Add(root, "GameNameLogo");
}

}  // namespace

// Call it once per home object. An existing MainMenu is reused, but the builders add their objects
// again on each call and GridView would gain another entry. The returned component belongs to the
// home object.
MainMenu* BuildHomeExtras(SceneObject& home) {
  auto* screen = home.GetOrAddComponent<MainMenu>();
  BuildMailBox(*screen);
  BuildNotices(*screen);
  BuildOptions(*screen);
  BuildChat(*screen);
  BuildLeaderboard(*screen);
  BuildLevelCounter(*screen);
  return screen;
}

}  // namespace velmora
