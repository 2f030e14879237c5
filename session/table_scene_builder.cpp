/*
 * Builds the widget tree of a card table in code: it creates objects, sprites, labels and buttons
 * under a parent and stores them in the fields of the controllers that use them later. Object
 * places what the widget helpers make, and AddSprite, AddLabel and AddButton build on it.
 * AddInTableServices assembles the larger parts in a fixed order, because the table menu reads the
 * settings dialog and calls the manager made before it. Presses are wired as a target object plus
 * a method name in a string, so the compiler does not check that the two match. The avatar and
 * ring helpers expect AddSeatBasics to have filled the seat first.
 */
#include "session/table_scene_builder.h"

#include <memory>
#include <tuple>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_list.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"
#include "platform/tween/tween_track.h"
#include "session/audience.h"
#include "session/card_seat.h"
#include "session/chat_controller.h"
#include "session/home_menu_game.h"
#include "session/invite_player_controller.h"
#include "session/out_game_play_manager.h"
#include "session/player_info_ingame.h"
#include "session/seat_markers.h"
#include "session/setting_game_card.h"
#include "session/turn_ring.h"
#include "ui/display_size.h"
#include "ui/modal_backdrop.h"
#include "ui/ui_services_builder.h"

namespace velmora {

namespace {

// The table's own overlays: above its cards and seats, below the hub's layers.
constexpr int kTableMenuDepth = 5;
// One above the table menu, so the list opened from the menu's invite item covers the menu.
constexpr int kInvitePanelDepth = 6;

// The invite panel's rows, one a player, 440 wide.
constexpr float kInviteRowWidth = 440;
// The grid's cells are 6 taller than this, so rows repeat every 70 units with a small gap between
// them.
constexpr float kInviteRowHeight = 64;

// The menu hangs from the screen's top edge: closed (pivot y 0) it lies above the screen,
// open (pivot y 1) below the edge, over the top bar's left end.
constexpr canvas::RectPlacement kMenuPlacement{{0, 1}, {0, 1}, {130, 0}, {240, 190}};

// A menu item at `offset` from the menu's centre that runs `method` by name on `target`.
SceneObject* AddMenuItem(Runtime& runtime, const std::string& name, SceneObject* menu, Vec2 offset,
                         SceneObject* target, const std::string& method) {
  // Starts with an empty caption argument; the listener added next is what makes the item do
  // anything.
  canvas::Button* item = AddCanvasButton(runtime, name, menu, offset, {});
  // The listener keeps a Handle, not a raw pointer, because it can outlive the target; a press
  // after the target is gone then does nothing.
  item->Clicked().Add([target = Handle<SceneObject>(target), method] {
    if (SceneObject* o = target.Get()) o->GetRuntime().SendMessage(o, method);
  });
  return &item->Object();
}

}  // namespace

// Position is local for a child. Only a root is shifted by the screen's centre, so passing a null
// parent by mistake moves the object to the screen's middle instead of failing.
SceneObject* TableSceneBuilder::Object(const std::string& name, SceneObject* parent, Vec3 position, bool active) {
  SceneObject* o = rt_.CreateObject(name, parent, active);
  o->SetLocalPosition(parent == nullptr ? position + DisplaySize::Centre() : position);
  return o;
}

// The sprite name is looked up in the builder's own atlas. No size or depth is set here, so
// callers that need either set it on the returned sprite.
Sprite* TableSceneBuilder::AddSprite(const std::string& name, SceneObject* parent, Vec3 position,
                                     const std::string& sprite, bool active) {
  Sprite* s = Object(name, parent, position, active)->AddComponent<Sprite>();
  s->SetAtlas(atlas_);
  s->SetSpriteName(sprite);
  return s;
}

Label* TableSceneBuilder::AddLabel(const std::string& name, SceneObject* parent, Vec3 position, bool active) {
  return Object(name, parent, position, active)->AddComponent<Label>();
}

// The name serves both as the object's name and as the sprite's name in the atlas, so renaming a
// button also changes its picture. Unlike the other helpers, active defaults to false: a button
// that must show at once has to pass true.
SceneObject* TableSceneBuilder::AddButton(const std::string& name, SceneObject* parent, Vec3 position,
                                          SceneObject* target, const std::string& method, std::string_view caption,
                                          bool active) {
  Sprite* face = AddSprite(name, parent, position, name, active);
  // A default face; the dialogs and panels below resize theirs on the returned object.
  face->SetSize(120, 50);
  Button* button = face->Object().AddComponent<Button>();
  // The Button component exists even without a target, so a caller can fetch it and bind it
  // afterwards; the method argument is then ignored.
  if (target != nullptr) button->SetClickTarget(target, method);
  // The caption becomes the label's object name, not its text. Nothing here sets the text.
  if (!caption.empty()) AddLabel(std::string(caption), &face->Object(), {});
  return &face->Object();
}

// The order matters in two places: the chat component must exist before AddChatPanels fills its
// fields, and PanelSetting must be set before AddTableMenu reads it.
OutGamePlayManager* TableSceneBuilder::AddInTableServices(SceneObject* root, const std::string& nextRoundPath,
                                                          std::optional<ClipAsset> nextRoundSound,
                                                          SettingGameCard* roomSettings,
                                                          const std::string& menuOpener) {
  ChatController* chat = Object("Chat", root)->AddComponent<ChatController>();
  chat->EmotionTemplate = std::make_shared<TemplateAsset>(
      TemplateAsset{"Chat/Emotion", "Emotion", true, [](SceneObject& o) { o.AddComponent<TextureView>(); }});
  chat->QuickChatTemplate = std::make_shared<TemplateAsset>(
      TemplateAsset{"Chat/Quick", "QuickChat", true, [](SceneObject& o) { o.AddComponent<Label>(); }});
  AddChatPanels(root, *chat);
  OutGamePlayManager* services = Object("OutGame", root)->AddComponent<OutGamePlayManager>();
  services->EFFHASTURN = &AddSprite("TurnMarker", root, {}, "turn", false)->Object();
  // With an empty path NEXTROUND stays unset, so code that plays the effect has to allow for a
  // table without one.
  if (!nextRoundPath.empty()) {
    // The build function schedules the destruction of the very object it is given, so whoever
    // creates the effect need not remove it.
    services->NEXTROUND = std::make_shared<TemplateAsset>(
        TemplateAsset{nextRoundPath, "NextRound", true, [](SceneObject& o) { o.GetRuntime().Destroy(&o, 2); }});
  }
  services->nextround_sound = std::move(nextRoundSound);
  // The player-info panel a seat press opens, and the room-settings dialog; both hidden.
  SceneObject* info = Object("InfoPlayer", root, {}, false);
  PlayerInfoIngame* panel = info->AddComponent<PlayerInfoIngame>();
  Object("Main", info);  // the box of the open effect
  panel->lb_Name = AddLabel("Name", info, {0, 40, 0});
  panel->lb_Id = AddLabel("Id", info, {0, 20, 0});
  panel->lb_Coins = AddLabel("Coins", info, {});
  panel->mAvatar = AddSprite("Avatar", info, {-80, 20, 0}, "avatar");
  // Kick is left inactive through AddButton's default, while Close passes true. Showing the info
  // panel alone therefore does not reveal Kick; it has to be activated separately through BtnKick.
  panel->BtnKick = AddButton("Kick", info, {0, -40, 0}, info, "onClickKick");
  AddButton("Close", info, {80, 60, 0}, info, "onClickClose", {}, true);
  services->Info_Player = panel;
  // A table with its own dialog must build it with AddRoomSettings first and pass it in; otherwise
  // a bare, hidden component without any controls stands in for it.
  services->PanelSetting =
      roomSettings != nullptr ? roomSettings : Object("Settings", root, {}, false)->AddComponent<SettingGameCard>();
  AddInvitePanel(root, *services);
  // Comes last because the menu takes the dialog from services.PanelSetting; run earlier, it would
  // find none and leave its settings panel unset.
  AddTableMenu(root, *services, menuOpener);
  return services;
}

SettingGameCard* TableSceneBuilder::AddRoomSettings(SceneObject* root, int seats, bool xiDach) {
  // Above every widget of the table; within it the backdrop, the box, then the controls.
  constexpr int kDialogDepth = 10;
  // Depths inside the dialog's own panel: box, then controls, then whatever is drawn on a control,
  // such as the mark of a choice.
  constexpr int kBoxDepth = 1, kControlDepth = 2, kOnControlDepth = 3;
  SceneObject* panel = Object("SettingRoom", root, {}, false);
  panel->AddComponent<Panel>()->SetDepth(kDialogDepth);
  AddModalBackdrop(*panel, atlas_);
  SettingGameCard* card = panel->AddComponent<SettingGameCard>();
  // Returns the sprite it was given, so creation, sizing and depth fit in one expression.
  auto sized = [](Sprite* sprite, int width, int height, int depth) {
    sprite->SetSize(width, height);
    sprite->SetDepth(depth);
    return sprite;
  };
  sized(AddSprite("SettingBox", panel, {}, "SettingBox"), 580, 600, kBoxDepth);
  sized(AddSprite("SettingTitle", panel, {0, 255, 0}, "SettingTitle"), 300, 44, kControlDepth);
  // A field row whose edit ends with `finished` on the dialog.
  auto field = [&](const char* caption, const char* name, float y, const char* finished) {
    InputField* input = AddInputRow(panel, caption, name, y, kControlDepth);
    input->SetCharLimit(25);
    // The password row passes null and so gets no end-of-edit call; its text has to be read from
    // the field when it is needed.
    if (finished != nullptr) input->finished_targets().Add(panel, finished);
    return Handle<InputField>(input);
  };
  // A choice button calling `method` on the dialog, with its hidden mark of the choice made:
  // a bright bar along its lower edge, clear of its caption.
  auto choice = [&](const std::string& name, Vec3 at, const std::string& method) {
    // Yields the hidden mark, not the button, since the mark is what changes with the choice. The
    // mark is 6 high at y -21, so it spans -24 to -18 and stays 3 above the lower edge of the
    // 54-high button.
    SceneObject* button = AddButton(name, panel, at, panel, method, {}, true);
    sized(button->GetComponent<Sprite>(), 100, 54, kControlDepth);
    Sprite* mark = sized(AddSprite("Selected", button, {0, -21, 0}, "Selected", false), 88, 6, kOnControlDepth);
    mark->SetColor({1, 0.85f, 0.1f, 1});
    return Handle<SceneObject>(&mark->Object());
  };
  // Each variant fills only its own fields: with xiDach inputPass and seatMarks are not set here,
  // without it inputMoneyMax is not. Code shared by both has to check before using them.
  if (xiDach) {
    card->inputMoney = field("CaptionMinBet", "InputMinMoney", 180, "OnFinishInputFieldMoney");
    card->inputMoneyMax = field("CaptionMaxBet", "InputMaxMoney", 110, "OnFinishInputMaxMoney");
  } else {
    card->inputMoney = field("CaptionStake", "InputMoney", 180, "OnFinishInputFieldMoney");
    card->inputPass = field("CaptionPassword", "InputPass", 110, nullptr);
  }
  sized(AddSprite("CaptionTime", panel, {0, 40, 0}, "CaptionTime"), 260, 40, kControlDepth);
  // Marks are indexed from 0 but methods are numbered from 1: i = 2 stands at x 0, fills
  // timeMarks[2] and calls onTime3. The object's name carries the seconds instead, so reordering
  // kTimes changes names and methods differently.
  for (size_t i = 0; i < SettingGameCard::kTimes.size(); ++i) {
    const std::string seconds = std::to_string(SettingGameCard::kTimes[i]);
    card->timeMarks[i] = choice("BtnTime" + seconds, {-220.f + 110 * static_cast<float>(i), -15, 0},
                                "onTime" + std::to_string(i + 1));
  }
  if (!xiDach) {
    sized(AddSprite("CaptionSeats", panel, {0, -85, 0}, "CaptionSeats"), 260, 40, kControlDepth);
    // Centres the row for a spacing of 120: with 5 seats it starts at -180 and the choices 2 to 5
    // stand at -180, -60, 60 and 180.
    const float first = -60.f * static_cast<float>(seats - 2);
    // The choice for n seats uses mark n - 2. The second condition keeps that index inside
    // seatMarks when seats is larger than the array allows, and with seats below 2 no choice is
    // made.
    for (int n = 2; n <= seats && n - 2 < static_cast<int>(card->seatMarks.size()); ++n) {
      card->seatMarks[n - 2] = choice("BtnSeats" + std::to_string(n), {first + 120.f * static_cast<float>(n - 2), -140, 0},
                                      "onMax" + std::to_string(n));
    }
  }
  const char* confirm = xiDach ? "XIDACH_CHANGE_SETTING" : "OnClickChangeSettingRoomDone";
  // The first element fixes the tuple type for the braces after it. The confirm name must be a
  // plain const char* for both entries to share that type.
  for (auto [name, x, method] : {std::tuple{"BtnOK", -90.f, confirm}, {"BtnClose", 90.f, "OnClickClose"}}) {
    sized(AddButton(name, panel, {x, -235, 0}, panel, method, {}, true)->GetComponent<Sprite>(), 150, 56, kControlDepth);
  }
  return card;
}

// The caption covers x -265 to -95 and the box -70 to 230, so they stay 25 apart. The text label
// sits one depth above the box, or the box could cover it. The character limit and the end-of-edit
// call are left to the caller.
InputField* TableSceneBuilder::AddInputRow(SceneObject* panel, const std::string& caption, const std::string& name,
                                           float y, int depth) {
  Sprite* hint = AddSprite(caption, panel, {-180, y, 0}, caption);
  hint->SetSize(170, 50);
  hint->SetDepth(depth);
  Sprite* box = AddSprite(name, panel, {80, y, 0}, name);
  box->SetSize(300, 54);
  box->SetDepth(depth);
  auto* input = box->Object().AddComponent<InputField>();
  AddLabel("Label", &box->Object(), {})->SetDepth(depth + 1);
  return input;
}

void TableSceneBuilder::AddChatPanels(SceneObject* root, ChatController& chat) {
  // The two panels lie one screen width to the right of the table while closed and slide
  // in over it, above every widget of the table and of its dialogs; their backdrops take
  // the presses beside them and close them.
  constexpr int kPanelDepth = 20;
  constexpr int kBoxDepth = 1, kControlDepth = 2, kOnControlDepth = 3;
  SceneObject* object = &chat.Object();
  auto sized = [](SceneObject* o, int width, int height, int depth) {
    Sprite* sprite = o->GetComponent<Sprite>();
    sprite->SetSize(width, height);
    sprite->SetDepth(depth);
    return o;
  };
  // Makes a dock holding the sideways offset and the panel at the dock's origin, so the panel's
  // own local position is zero while closed. The width is read once, at build time. The backdrop
  // is handed back through the reference because the panel itself is the result.
  auto panel = [&](const char* name, const char* toggle, Handle<SceneObject>& backdrop) {
    SceneObject* dock = Object(std::string(name) + "Dock", object, {static_cast<float>(DisplaySize::Current().width), 0, 0});
    SceneObject* p = Object(name, dock);
    p->AddComponent<Panel>()->SetDepth(kPanelDepth);
    SceneObject* bg = &AddModalBackdrop(*p, atlas_)->Object();
    // The backdrop calls the same toggle as the opening button, so a press beside the panel closes
    // it. It starts inactive and must be switched on together with the panel.
    bg->AddComponent<Button>()->SetClickTarget(object, toggle);
    bg->SetActive(false);
    backdrop = bg;
    return p;
  };
  // The buttons that open them along the bottom edge left of the own seat's texts, the buzz
  // above the first, below the own hand.
  for (auto [name, at, method] : {std::tuple{"BtnChatOpen", Vec3{-255, -440, 0}, "onClickChat"},
                                  {"BtnEmotionOpen", Vec3{-130, -440, 0}, "onClickEmo"},
                                  {"BtnBuzz", Vec3{-255, -385, 0}, "OnClickBuzz"}}) {
    AddButton(name, root, at, object, method, {}, true);
  }

  // The chat: its log above the line being typed and the send button.
  SceneObject* chatPanel = panel("PanelChat", "onClickChat", chat.BG_Chat);
  chat.PanelChat = chatPanel;
  sized(&AddSprite("ChatBox", chatPanel, {0, 0, 0}, "ChatBox")->Object(), 600, 440, kBoxDepth);
  SceneObject* log = Object("ChatLog", chatPanel, {0, 45, 0});
  Label* logText = log->AddComponent<Label>();
  logText->SetDepth(kControlDepth);
  logText->SetSize(560, 300);
  logText->SetWrapWidth(560);
  chat.TextList = log->AddComponent<velmora::TextList>();
  chat.TextList->SetLabel(logText);
  // The touch area matches the label's 560 by 300, so the whole log takes touches and not just the
  // lines already written.
  log->AddComponent<TouchArea>()->SetSize(560, 300);
  InputField* input = sized(&AddSprite("ChatInput", chatPanel, {-70, -165, 0}, "ChatInput")->Object(), 420, 54,
                            kControlDepth)->AddComponent<InputField>();
  AddLabel("Label", &input->Object(), {})->SetDepth(kOnControlDepth);
  chat.ChatInputLine = input;
  sized(AddButton("BtnSend", chatPanel, {220, -165, 0}, object, "ChatGame", {}, true), 120, 54, kControlDepth);

  // The emotions: the 31 pictures in rows of eight, the nine phrases in rows of two.
  SceneObject* emoPanel = panel("PanelEmotion", "onClickEmo", chat.BG_Emo);
  chat.PanelEmotion = emoPanel;
  sized(&AddSprite("EmotionBox", emoPanel, {0, 0, 0}, "EmotionBox")->Object(), 620, 600, kBoxDepth);
  // The button is its own click target, and it does not exist until AddButton returns. That is why
  // AddButton gets no target and the binding follows once the EmotionData with the id is in place.
  auto emotion = [&](const std::string& name, Vec3 at, int id, int width, int height) {
    SceneObject* button = sized(AddButton(name, emoPanel, at, nullptr, {}, {}, true), width, height, kControlDepth);
    EmotionData* data = button->AddComponent<EmotionData>();
    data->IndexEmotion = id;
    button->GetComponent<Button>()->SetClickTarget(button, "OnEmotion");
    return button;
  };
  // The column is id % 8 and the row id / 8, 70 apart: id 10 lands at x -105, y 185. The last of
  // the 31 pictures is in the row at y 45, whose lower edge at 13 clears the first phrase row,
  // which begins at -15.
  for (int id = 0; id <= ChatController::kLastPicture; ++id) {
    emotion("Emotion" + std::to_string(id), {-245.f + 70 * static_cast<float>(id % 8), 255.f - 70 * static_cast<float>(id / 8), 0},
            id, 64, 64);
  }
  // Here k counts from 0 for the layout and the text, while the stored id is kFirstPhrase + k. For
  // k = 3 the button is at x 150, y -96. simpleChats needs an entry for each id from kFirstPhrase
  // to kLastPhrase.
  for (int k = 0; k + ChatController::kFirstPhrase <= ChatController::kLastPhrase; ++k) {
    SceneObject* button = emotion("QuickChat" + std::to_string(k),
                                  {-150.f + 300 * static_cast<float>(k % 2), -40.f - 56 * static_cast<float>(k / 2), 0},
                                  ChatController::kFirstPhrase + k, 290, 50);
    Label* phrase = AddLabel("Text", button, {});
    phrase->SetText(ChatController::simpleChats[k]);
    phrase->SetFontSize(16);
    phrase->SetDepth(kOnControlDepth);
    button->GetComponent<EmotionData>()->QuickChatText = phrase;
  }

  // The strip: the newest line for a moment, under the top bar, as wide as the room between
  // the table menu's button (its right edge at x -195) and its mirror: a longer line is cut
  // short to one line there.
  constexpr float kStripWidth = 360;
  SceneObject* strip = Object("ChatLine", root, {0, 390, 0});
  strip->AddComponent<Panel>();
  OpacityTrack* fade = strip->AddComponent<OpacityTrack>(0.f, 1.f, 0.3);
  // The track is off and the panel's opacity is set to 0 below, so the strip is active but
  // invisible until the chat starts the fade.
  fade->SetEnabled(false);
  chat.ChatLine = fade;
  AddLabel("ChatLabel", strip, {})->SetWrapWidth(kStripWidth);
  strip->GetComponent<Panel>()->SetOpacity(0);
}

void TableSceneBuilder::AddInvitePanel(SceneObject* root, OutGamePlayManager& services) {
  // The host's list of free players: a press on a row invites that player.
  SceneObject* panel = Object("InvitePanel", root, {}, false);
  panel->AddComponent<Panel>()->SetDepth(kInvitePanelDepth);
  InvitePlayerController* list = panel->AddComponent<InvitePlayerController>();
  // Modal: the table beneath takes no press while the list is open.
  AddModalBackdrop(*panel, atlas_);
  AddSprite("Box", panel, {}, "invitebox")->SetSize(480, 640);
  SceneObject* rows = Object("Rows", panel, {0, 250, 0});
  Grid* grid = rows->AddComponent<Grid>();
  grid->SetCellSize(kInviteRowWidth, kInviteRowHeight + 6);
  grid->SetArrangement(GridArrangement::Vertical);
  list->parentListUserInvite = rows;
  list->Griditem = grid;
  // The build function captures the atlas by value because the template outlives this builder,
  // which is a local in BuildTableScene. It uses the row's own runtime for the same reason.
  list->itemTemplate = std::make_shared<TemplateAsset>(TemplateAsset{
      "Invite/Row", "Row", true, [atlas = atlas_](SceneObject& row) {
        Runtime& rt = row.GetRuntime();
        Sprite* face = row.AddComponent<Sprite>();
        face->SetAtlas(atlas);
        face->SetSpriteName("inviterow");
        face->SetSize(kInviteRowWidth, kInviteRowHeight);
        ItemInvitePlayer* item = row.AddComponent<ItemInvitePlayer>();
        // The row is its own target, so one method serves all rows and finds its player in the
        // ItemInvitePlayer beside it.
        row.AddComponent<Button>()->SetClickTarget(&row, "OnClickInviteUSer");
        item->imgAvatar = rt.CreateObject("Avatar", &row)->AddComponent<TextureView>();
        item->imgAvatar->SetSize(48, 48);
        item->imgAvatar->Object().SetLocalPosition({-180, 0, 0});
        item->txtName = rt.CreateObject("Name", &row)->AddComponent<Label>();
        item->txtName->Object().SetLocalPosition({-40, 0, 0});
        item->txtMoney = rt.CreateObject("Money", &row)->AddComponent<Label>();
        item->txtMoney->Object().SetLocalPosition({110, 0, 0});
        // The mark of a player not yet invited from this list.
        Sprite* marker = rt.CreateObject("Marker", &row, false)->AddComponent<Sprite>();
        marker->SetAtlas(atlas);
        marker->SetSpriteName("invitemark");
        marker->SetSize(32, 32);
        marker->Object().SetLocalPosition({190, 0, 0});
        item->objIsInvite = &marker->Object();
      }});
  AddButton("BtnInviteAll", panel, {-100, -270, 0}, panel, "InviteAll", {}, true);
  // Close is sent to the manager's object, unlike InviteAll, which goes to the panel and its list
  // controller.
  AddButton("BtnClose", panel, {100, -270, 0}, &services.Object(), "OnClickClose", {}, true);
  services.inviteController = list;
}

void TableSceneBuilder::AddTableMenu(SceneObject* root, OutGamePlayManager& services, const std::string& menuOpener) {
  // Made straight through the runtime and not through Object, so this root gets no screen-centre
  // offset; the rectangles under it are placed by their anchors instead.
  SceneObject* canvasRoot = rt_.CreateObject(kTableCanvas);
  canvasRoot->AddComponent<canvas::Canvas>();
  canvasRoot->AddComponent<Panel>()->SetDepth(kTableMenuDepth);

  SceneObject* menuRoot = AddCanvasRect(rt_, "Menu", canvasRoot, kStretchedRect);
  HomeMenuGame* menu = menuRoot->AddComponent<HomeMenuGame>();
  // The backdrop while the menu is open only dims the table: the menu's items close it.
  SceneObject* pop = AddCanvasRect(rt_, "Pop", menuRoot, kStretchedRect, false);
  canvas::Image* dim = pop->AddComponent<canvas::Image>();
  dim->SetColor({0, 0, 0, 0.3f});
  dim->SetHitTestable(false);
  menu->objPop = pop;
  SceneObject* box = AddCanvasRect(rt_, "MenuRect", menuRoot, kMenuPlacement);
  box->AddComponent<canvas::Image>();
  canvas::RectArea* rect = box->GetComponent<canvas::RectArea>();
  // A pivot at the bottom edge puts the 190-high box just above the screen, which is the closed
  // state. Horizontally it is centred at 130 and 240 wide, so it covers 10 to 250 from the left
  // edge.
  rect->SetPivot({0.5f, 0});
  menu->objMenu = rect;
  menu->objSettingGame = AddMenuItem(rt_, "SettingItem", box, {0, 60}, menuRoot, "OpenPanelSettingGame");
  // Hidden at first; whoever decides that the player may change the settings has to activate it
  // through objSettingGame.
  menu->objSettingGame->SetActive(false);
  AddMenuItem(rt_, "CloseItem", box, {0, -60}, menuRoot, "CloseMenu");
  SceneObject* invite = AddMenuItem(rt_, "InviteItem", box, {0, 0}, menuRoot, "CloseMenu");
  // A second listener on the same item: AddMenuItem has already bound CloseMenu, so one press both
  // closes the menu and asks the manager for the invite list. The handle makes the press harmless
  // once the manager is gone.
  invite->GetComponent<canvas::Button>()->Clicked().Add([services = Handle<OutGamePlayManager>(&services)] {
    if (OutGamePlayManager* s = services.Get()) s->ShowInvitePlayer();
  });
  if (SettingGameCard* settings = services.PanelSetting.Get()) menu->objPanelsSettingGame = &settings->Object();
  Sprite* menuFace = AddButton("BtnMenu", root, TableTopBar::kMenu, menuRoot, menuOpener, {}, true)->GetComponent<Sprite>();
  // Replaces AddButton's 120 by 50 face. At y 394 a height of 40 covers 374 to 414, which fits
  // between the seat top at 370 and a 50-high leave button ending at 420.
  menuFace->SetSize(120, 40);
  menuFace->SetSpriteName("TableMenu");  // the slot machine's "BtnMenu" reads otherwise

  // The spectator banner; nothing in the table starts it.
  SceneObject* banner = AddCanvasRect(rt_, "Audience", canvasRoot, CentredRect({0, 200}, {480, 48}), false);
  Audience* audience = banner->AddComponent<Audience>();
  audience->txtNotify = AddCanvasRect(rt_, "Text", banner, kStretchedRect)->AddComponent<canvas::Text>();
}

// Everything visible hangs under the UI object, so toggling it hides or shows the seat's body
// while the CardSeat itself stays active. Host and Ready are bare objects with no component added
// here.
void TableSceneBuilder::AddSeatBasics(CardSeat& seat, bool uiShown) {
  SceneObject* ui = Object("UI", &seat.Object(), {}, uiShown);
  seat.objUI = ui;
  seat.imgAvatar = AddSprite("Avatar", ui, {}, "avatar");
  seat.imgAvatar->SetSize(80, 80);  // clear of the name below it
  seat.txtUserName = AddLabel("Name", ui, {0, -60, 0});
  seat.txtUserMoney = AddLabel("Coins", ui, {0, -80, 0});
  seat.objHost = Object("Host", ui, {40, 40, 0}, false);
  seat.objReady = Object("Ready", ui, {0, 60, 0}, false);
}

// Needs imgAvatar from AddSeatBasics; on a seat without an avatar it quietly does nothing.
void TableSceneBuilder::AddAvatarPress(CardSeat& seat, const std::string& method) {
  if (Sprite* avatar = seat.imgAvatar.Get()) {
    avatar->Object().AddComponent<Button>()->SetClickTarget(&seat.Object(), method);
  }
}

// Call after AddSeatBasics: the ring is parented to objUI, and a null parent would turn it into a
// root at the screen's centre. The seat and its TurnRing share the same sprite, which starts
// hidden.
TurnRing* TableSceneBuilder::AddTurnRing(CardSeat& seat) {
  Sprite* ring = AddSprite("Time", seat.objUI.Get(), {}, "time", false);
  ring->SetFillDirection(FillDirection::Radial360);
  seat.imgTime = ring;
  TurnRing* turn = seat.Object().AddComponent<TurnRing>();
  turn->imgTime = ring;
  seat.turnRing = turn;
  return turn;
}

// Index 0 is skipped, and an empty or single-entry span adds nothing. The lists are appended to,
// so when they start empty, seat p's markers are at index p - 1.
void TableSceneBuilder::AddSeatMarkers(SceneObject* root, SeatMarkers& markers, std::span<const Vec3> seatPositions) {
  for (size_t p = 1; p < seatPositions.size(); ++p) {
    markers.objNonePlayers.emplace_back(Object("None" + std::to_string(p), root, seatPositions[p]));
    markers.objLockPlayers.emplace_back(Object("Lock" + std::to_string(p), root, seatPositions[p], false));
  }
}

void TableSceneBuilder::AddTopBarLabels(SceneObject* root,
                                        std::initializer_list<std::pair<Handle<Label>*, const char*>> labels) {
  size_t slot = 0;
  for (const auto& [field, name] : labels) {
    // Extra labels beyond the four slots are dropped and their fields stay as they were.
    if (slot == TableTopBar::kLabels.size()) break;
    *field = AddLabel(name, root, TableTopBar::kLabels[slot++]);
  }
}

Sprite* AddCardBack(SceneObject& card, const std::string& atlas) {
  Sprite* face = card.AddComponent<Sprite>();
  face->SetAtlas(atlas);
  face->SetSpriteName("back");
  face->SetSize(80, 110);
  return face;
}

// Registered with the runtime's assets under its path, unlike the chat and invite templates, which
// are held by pointer in their controllers.
void AddMoneyTemplate(Runtime& runtime, const std::string& path) {
  runtime.Assets().AddTemplate({path, "FlyingMoney", true, [](SceneObject& root) {
                                  root.GetRuntime().CreateObject("MONEY", &root)->AddComponent<Label>();
                                }});
}

// The result holds a value in both cases, so a missing sprite shows only in its zero size. For
// atlas Deck and name back the key is Deck/back, and the fallback keeps atlas and name so that the
// sprite can still be set by name.
std::optional<SpriteAsset> SpriteOrName(Runtime& runtime, const std::string& atlas, const std::string& name) {
  if (auto sprite = runtime.Assets().Sprite(atlas + "/" + name)) return sprite;
  return SpriteAsset{atlas + "/" + name, atlas, name, 0, 0};
}

}  // namespace velmora
