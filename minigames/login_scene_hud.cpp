/*
 * Builds in code the object tree that the hub and its lobby panels work with, and binds buttons to
 * handlers by method name. BuildLoginSceneHud installs the hooks, creates the hub, then passes it
 * with a HudBuilder through four build steps inside one deferred build. The steps hang objects
 * under the hub's root and store them in public fields of the hub, the Tài Xỉu panel, the wheel
 * and the others, which is how later code reaches them. Screen order comes from two scales: panel
 * depths between layers, widget depths within one.
 */
#include "minigames/login_scene_hud.h"

#include "platform/runtime/settings.h"

#include <string>
#include <utility>

#include "minigames/prize_wheel.h"
#include "minigames/quayso_content.h"
#include "minigames/show_mini_game.h"
#include "minigames/slot_panel.h"
#include "minigames/tai_xiu_mini.h"
#include "platform/audio/sound_source.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"
#include "session/gs_connection.h"
#include "session/room_requests.h"
#include "ui/display_size.h"
#include "ui/hud_message.h"
#include "ui/modal_backdrop.h"
#include "ui/online_time_count.h"

namespace velmora {
namespace {

// Panel depths: screens draw at 0; the hub's layers above them.
constexpr int kLoginPanelDepth = 10;
// The lobby panels share this depth. The wheel's buy panel takes one more, 41, so it covers the
// wheel and still stays under the popups, which start at 50.
constexpr int kLobbyPanelDepth = 40;
constexpr int kSmallPopupDepth = 50;
// Between the two message popups: a result covers a small message, and a big one still covers the
// result.
constexpr int kResultDepth = 55;
constexpr int kBigPopupDepth = 60;
constexpr int kAlertDepth = 90;
// Above the alert strip too, so the overlay dims whatever is open.
constexpr int kLoadingDepth = 100;

// Widget depths within a layer.
constexpr int kBackdropDepth = 0;
constexpr int kBoxDepth = 1;
constexpr int kControlDepth = 2;
constexpr int kTextDepth = 3;

// Tracks are configured idle and played on demand.
template <class Track>
Track* Idle(Track* track) {
  // The track comes back to the caller, so this can wrap AddComponent directly or run last, after
  // the delay, ease and finish target are set, as the alert's fade does.
  track->SetEnabled(false);
  return track;
}

// Lives only for the duration of the build and holds plain references, so neither it nor a lambda
// that captures it may be kept afterwards.
class HudBuilder {
 public:
  HudBuilder(Runtime& runtime, HudMessage& hub) : rt_(runtime), hub_(hub) {}

  // The position is relative to the parent. The active flag is given at creation instead of being
  // switched off later, which matters for objects such as the music players, whose activation
  // starts a clip.
  SceneObject* Add(SceneObject* parent, std::string name, Vec3 at = {}, bool active = true) {
    SceneObject* o = rt_.CreateObject(std::move(name), parent, active);
    o->SetLocalPosition(at);
    return o;
  }

  // The object's name is also its sprite name in the "Hud" atlas: renaming an object changes its
  // picture, and the objects called "Box" share one.
  Sprite* AddSprite(SceneObject* parent, std::string name, int width, int height, int depth, Vec3 at = {},
                    bool active = true) {
    auto* sprite = Add(parent, std::move(name), at, active)->AddComponent<Sprite>();
    sprite->SetAtlas("Hud");
    // Read back from the object because the parameter was moved from two lines above.
    sprite->SetSpriteName(sprite->Object().Name());
    sprite->SetSize(width, height);
    sprite->SetDepth(depth);
    return sprite;
  }

  Label* AddLabel(SceneObject* parent, std::string name, Vec3 at, int font_size = 24) {
    auto* label = Add(parent, std::move(name), at)->AddComponent<Label>();
    label->SetFontSize(font_size);
    label->SetDepth(kTextDepth);
    return label;
  }

  // A button that calls `method` on the hub.
  SceneObject* AddButton(SceneObject* parent, std::string name, Vec3 at, int width, int height,
                         const std::string& method) {
    // The Button goes on the same object as its face, so callers can resize the face through that
    // object's Sprite.
    Sprite* face = AddSprite(parent, std::move(name), width, height, kControlDepth, at);
    auto* button = face->Object().AddComponent<Button>();
    // An empty method leaves the click target unset. Callers pass "" when the handler is on
    // another object and then set the target themselves. Methods are matched by text, so the
    // compiler does not notice a renamed handler.
    if (!method.empty()) button->SetClickTarget(&hub_.Object(), method);
    return &face->Object();
  }

  // A layer with its own panel, a child "Main" (the box the panel effect animates) and,
  // for the modal ones, a backdrop "BG" that takes every touch outside the box.
  SceneObject* AddLayer(SceneObject* parent, std::string name, int depth, bool modal, bool active) {
    // Layer and "Main" each carry a panel of the same depth, so moving a layer to another depth
    // means changing both. "BG" exists only on modal layers.
    SceneObject* layer = Add(parent, std::move(name), {}, active);
    layer->AddComponent<Panel>()->SetDepth(depth);
    if (modal) AddModalBackdrop(*layer, "Hud")->SetDepth(kBackdropDepth);
    SceneObject* main = Add(layer, "Main");
    main->AddComponent<Panel>()->SetDepth(depth);
    return layer;
  }

  std::optional<ClipAsset> Clip(std::string_view path) { return rt_.Assets().Clip(std::string(path)); }

 private:
  Runtime& rt_;
  HudMessage& hub_;
};

void BuildPopups(HudBuilder& b, SceneObject* root, HudMessage& hub) {
  SceneObject* small = b.AddLayer(root, "SmallPopup", kSmallPopupDepth, true, true);
  SceneObject* smallMain = small->FindChild("Main");
  b.AddSprite(smallMain, "Box", 520, 320, kBoxDepth);
  hub.Title = b.AddLabel(smallMain, "Title", {0, 120, 0}, 30);
  hub.Content = b.AddLabel(smallMain, "Content", {0, 20, 0});
  b.AddButton(smallMain, "BtnOK", {0, -110, 0}, 180, 64, "onClickOKMessage");
  hub.SmallPOPUP = small;
  hub.MainSmall = smallMain;

  SceneObject* big = b.AddLayer(root, "BigPopup", kBigPopupDepth, true, true);
  SceneObject* bigMain = big->FindChild("Main");
  b.AddSprite(bigMain, "Box", 560, 360, kBoxDepth);
  hub.BTitle = b.AddLabel(bigMain, "Title", {0, 140, 0}, 30);
  hub.BContent = b.AddLabel(bigMain, "Content", {0, 30, 0});
  b.AddButton(bigMain, "BtnOK", {0, -125, 0}, 180, 64, "onClickOKBigMessage");
  // Measured from its centre the box reaches 280 by 180, so a 60 by 60 button at (250, 150) sits
  // flush in the top right corner. The result and online reward boxes place theirs by the same
  // sum.
  hub.BtnCloseBig = b.AddButton(bigMain, "BtnClose", {250, 150, 0}, 60, 60, "onClickCancelBigMessage");
  hub.BigPopup = big;
  hub.MainBig = bigMain;

  SceneObject* result = b.AddLayer(root, "PanelResult", kResultDepth, true, false);
  SceneObject* resultMain = result->FindChild("Main");
  // This lookup relies on the layer being modal, since otherwise it has no "BG" child.
  hub.BgResult = result->FindChild("BG")->GetComponent<Sprite>();
  b.AddSprite(resultMain, "Box", 560, 400, kBoxDepth);
  hub.Rs_Title = b.AddLabel(resultMain, "Title", {0, 150, 0}, 36);
  hub.Rs_Content = b.AddLabel(resultMain, "Content", {0, 40, 0}, 28);
  // Win and Lose occupy the same spot and both start inactive, so showing one requires the other
  // to be off.
  hub.pfWin = &b.AddSprite(resultMain, "Win", 300, 200, kControlDepth, {0, 260, 0}, false)->Object();
  hub.pfLose = &b.AddSprite(resultMain, "Lose", 300, 200, kControlDepth, {0, 260, 0}, false)->Object();
  b.AddButton(resultMain, "BtnClose", {250, 170, 0}, 60, 60, "onCloseResultPanel");
  hub.PanelResult = result;
}

void BuildAlertAndOverlay(HudBuilder& b, SceneObject* root, HudMessage& hub) {
  // Below the screens' top rows (the login screen's language box, the home screen's header).
  const Vec3 alertAt{0, 300, 0};
  SceneObject* alert = b.Add(root, "Alert", alertAt);
  alert->AddComponent<Panel>()->SetDepth(kAlertDepth);
  b.AddSprite(alert, "BG", 600, 64, kBackdropDepth)->SetColor({0, 0, 0, 0.7f});
  hub.messageAlert = b.AddLabel(alert, "Message", {}, 24);
  // Starts 60 above the resting place, so the strip drops from y 360 to y 300.
  auto* slide = alert->AddComponent<PositionTrack>(alertAt + Vec3{0, 60, 0}, alertAt, kAlertSlideSeconds);
  Idle(slide);
  // If both tracks start together, the slide ends at 0.3 s, the strip stays opaque until 2.5 s and
  // is transparent at 3.0 s. The finish target then calls CloseAlert; without it a strip at zero
  // opacity would stay active.
  auto* fade = alert->AddComponent<OpacityTrack>(1.f, 0.f, kAlertFadeSeconds);
  fade->SetStartDelay(kAlertHoldSeconds);
  fade->SetEase(Ease::Linear);
  fade->FinishTargets().Add(&hub.Object(), "CloseAlert");
  Idle(fade);
  hub.Alertz = alert;

  SceneObject* loading = b.Add(root, "Loading");
  loading->AddComponent<Panel>()->SetDepth(kLoadingDepth);
  ScreenSize screen = DisplaySize::Current();
  // Twice the screen each way, so it still reaches the edges when its centre is off by up to half
  // a screen. The size is taken once, at build time.
  Sprite* black = b.AddSprite(loading, "Black", screen.width * 2, screen.height * 2, kBackdropDepth);
  black->SetColor({0, 0, 0, 0.5f});
  // Stops touches from reaching the screens below while the overlay is up. The close button has a
  // higher widget depth, 2 against 0, and so lies above it.
  black->Object().AddComponent<TouchArea>()->SetBlocksInput(true);
  b.AddButton(loading, "BtnClose", {260, 420, 0}, 60, 60, "OnCloseLoading");
  hub.LOADING = loading;

  hub.FIRESPRITE = &b.AddSprite(root, "FireSprite", 640, 200, kBackdropDepth, {0, -380, 0}, false)->Object();
}

void BuildMusic(Runtime& rt, HudBuilder& b, SceneObject* root, HudMessage& hub) {
  SceneObject* music = b.Add(root, "Music");
  auto* lobby = music->AddComponent<SoundSource>();
  // With no clip in the index the source is still created, just empty, so hub.Music is set either
  // way.
  if (auto clip = b.Clip(kHudMusicClip)) lobby->SetClip(*clip);
  lobby->SetLoop(true);
  lobby->SetPlayOnActivate(true);
  hub.Music = music;

  SceneObject* players = b.Add(root, "GameMusic");
  int i = 0;
  for (const ClipAsset& clip : rt.Assets().ClipsIn(std::string(kGameMusicFolder))) {
    // Inactive until the rotation picks it; activating it starts its clip.
    SceneObject* player = b.Add(players, "Music " + std::to_string(i++), {}, false);
    // Configured while the object is inactive, so clip and play flag are in place before the first
    // activation.
    auto* source = player->AddComponent<SoundSource>();
    source->SetClip(clip);
    source->SetPlayOnActivate(true);
    // Same order as the numbers in the names: entry 0 is "Music 0". An empty folder leaves the
    // list empty.
    hub.GameMusic.emplace_back(source);
  }

  // These stay empty optionals when the path is not in the index, so whoever plays one has to test
  // it first.
  hub.swipeclip1 = b.Clip(kHudOpenClip);
  hub.swipeclip2 = b.Clip(kHudCloseClip);
  hub.clipWin = b.Clip(kHudWinClip);
  hub.clipLose = b.Clip(kHudLoseClip);
  hub.clipFirework = b.Clip(kHudFireworkClip);
}

void BuildLobbyPanels(HudBuilder& b, SceneObject* root, HudMessage& hub) {
  hub.gsConnect = b.Add(root, "GSConnection")->AddComponent<GSConnection>();
  // No method yet: its target is the menu, which is built as this button's child and bound after
  // the loop.
  b.AddButton(root, "MiniGameButton", {250, -400, 0}, 96, 96, "");
  hub.MiniGameButton = root->FindChild("MiniGameButton");
  // The mini-game menu: the round button pops the slot machine, the lucky wheel and Tài
  // Xỉu out on an arc up and to the left of it.
  SceneObject* menuObject = b.Add(hub.MiniGameButton.Get(), "Menu");
  auto* menu = menuObject->AddComponent<ShowMiniGame>();
  // The arc opens up and to the left of the button, in the band between the home screen's
  // rows of buttons and its Play row, left of its chat tab.
  menu->angleMin = 96;
  menu->angleMax = 152;
  // The ends of the arc, with angles counted anticlockwise from the right: 96 degrees lies about
  // (-19, 179) from the button and 152 degrees about (-159, 85).
  menu->radius = 180;
  for (auto [name, method] : {std::pair{"BtnSlot", "OnOpenSlot"}, std::pair{"BtnWheel", "OnOpenWheel"},
                              std::pair{"BtnTaiXiu", "OnTaiXiuClick"}}) {
    SceneObject* game = b.AddButton(menuObject, name, {}, 64, 64, "");
    game->GetComponent<Button>()->SetClickTarget(menuObject, method);
    // Both ends are zero, so the track moves nothing until it is given real ones.
    Idle(game->AddComponent<PositionTrack>(Vec3{}, Vec3{}, ShowMiniGame::kArcSeconds));
    game->SetActive(false);
    menu->listGame.emplace_back(game);
  }
  hub.MiniGameButton->GetComponent<Button>()->SetClickTarget(menuObject, "ShowMinGame");

  SceneObject* taiXiu = b.AddLayer(root, "TaiXiuMini", kLobbyPanelDepth, false, false);
  SceneObject* taiXiuMain = taiXiu->FindChild("Main");
  // The component sits on the layer itself, so the layer is the click target for the panel's
  // buttons, not the hub.
  auto* panel = taiXiu->AddComponent<TaiXiuMini>();
  Label* time = b.AddLabel(taiXiuMain, "LBTime", {0, 0, 0}, 40);
  Idle(time->Object().AddComponent<ScaleTrack>(Vec3{1.3f, 1.3f, 1}, Vec3::One(), 0.4));
  Idle(time->Object().AddComponent<ColorTrack>(Color{1, 0.85f, 0.2f, 1}, Color::White(), 0.4));
  panel->LBTime = time;
  // The sign of x also picks the field below: -180 goes to AlphaTai, 180 to AlphaXiu. Moving a
  // glow across the middle would swap them.
  for (auto [name, x] : {std::pair{"AlphaTai", -180.f}, std::pair{"AlphaXiu", 180.f}}) {
    Sprite* glow = b.AddSprite(taiXiuMain, name, 200, 200, kBoxDepth, {x, 0, 0});
    Idle(glow->Object().AddComponent<OpacityTrack>(1.f, 0.f, 0.8));
    Idle(glow->Object().AddComponent<ScaleTrack>(Vec3{1.1f, 1.1f, 1}, Vec3::One(), 0.8));
    (x < 0 ? panel->AlphaTai : panel->AlphaXiu) = &glow->Object();
  }
  panel->LBDatTai = b.AddLabel(taiXiuMain, "LBDatTai", {-180, -120, 0});
  panel->LBDatXiu = b.AddLabel(taiXiuMain, "LBDatXiu", {180, -120, 0});
  panel->LBTienTai = b.AddLabel(taiXiuMain, "LBTienTai", {-180, -160, 0});
  panel->LBTienXiu = b.AddLabel(taiXiuMain, "LBTienXiu", {180, -160, 0});
  // Binds to the panel's layer instead of the hub. The 120 by 56 size is a default that the chips
  // and the close button override.
  auto panelButton = [&](SceneObject* parent, const char* name, Vec3 at, const char* method) {
    SceneObject* button = b.AddButton(parent, name, at, 120, 56, "");
    button->GetComponent<Button>()->SetClickTarget(taiXiu, method);
    return button;
  };
  panel->BtnTai = panelButton(taiXiuMain, "BtnTai", {-180, 80, 0}, "OnClickTai");
  panel->BtnXiu = panelButton(taiXiuMain, "BtnXiu", {180, 80, 0}, "OnClickXiu");
  panel->CurrentTai = b.AddLabel(taiXiuMain, "CurrentTai", {-180, 40, 0});
  panel->CurrentXiu = b.AddLabel(taiXiuMain, "CurrentXiu", {180, 40, 0});
  panel->LBTongTai = b.AddLabel(taiXiuMain, "LBTongTai", {-180, -200, 0});
  panel->LBTongXiu = b.AddLabel(taiXiuMain, "LBTongXiu", {180, -200, 0});
  SceneObject* betPanel = b.Add(taiXiuMain, "BetPanel", {0, -260, 0}, false);
  // Seven chips across the screen, the place, reset and all-in row below them.
  float chipX = -264;
  // Each word serves three times: as object name, as sprite name and as the method called.
  for (const char* chip : {"On1K", "On10K", "On50K", "On100K", "On500K", "On1M", "On5M"}) {
    panelButton(betPanel, chip, {chipX, 0, 0}, chip)->GetComponent<Sprite>()->SetSize(80, 56);
    // Seven chips 88 apart run from -264 to 264, centred on the panel. At 80 wide they leave gaps
    // of 8.
    chipX += 88;
  }
  panelButton(betPanel, "BtnCuoc", {-140, -60, 0}, "OnClickCuoc");
  panelButton(betPanel, "BtnReset", {0, -60, 0}, "OnClickReset");
  panelButton(betPanel, "BtnAllIn", {140, -60, 0}, "OnClickAllIn");
  panel->BetPanel = betPanel;
  panelButton(taiXiuMain, "BtnClose", {260, 200, 0}, "OnCloseTX")->GetComponent<Sprite>()->SetSize(60, 60);
  for (int slot = 0; slot < static_cast<int>(TaiXiuMini::kHistory); ++slot) {
    // Slot 0 is at x -225, slot 1 at -175, and so on. Both icons of a slot lie on top of each
    // other and start hidden, so a slot without a result shows nothing.
    SceneObject* show = b.Add(taiXiuMain, "Result" + std::to_string(slot), {-225.f + 50 * slot, 160, 0});
    b.AddSprite(show, "Tai", 40, 40, kControlDepth, {}, false);
    b.AddSprite(show, "Xiu", 40, 40, kControlDepth, {}, false);
    panel->ListShow.emplace_back(show);
  }
  hub.TaiXiuPanel = panel;

  hub.SlotPanel = b.AddLayer(root, "SlotPanel", kLobbyPanelDepth, false, false);
  RV::BuildSlotPanel(root->GetRuntime(), *hub.SlotPanel->FindChild("Main"));

  SceneObject* wheel = b.AddLayer(root, "LuckyWheel", kLobbyPanelDepth, true, false);
  SceneObject* wheelBox = wheel->FindChild("Main");
  auto* content = wheel->AddComponent<QuaysoContent>();
  content->SPINLEFT = b.AddLabel(wheelBox, "SPINLEFT", {-150, -380, 0});
  content->TienHienTai = b.AddLabel(wheelBox, "TienHienTai", {150, -380, 0});
  b.AddButton(wheelBox, "BtnClose", {270, 420, 0}, 60, 60, "CloseWheel");
  b.AddButton(wheelBox, "BtnBuy", {0, -440, 0}, 180, 64, "OpenMuaPanel");
  // A child of the wheel's layer, so it disappears with the wheel. Its own backdrop keeps touches
  // off the wheel while it is open.
  content->PanelMua = b.AddLayer(wheel, "PanelMua", kLobbyPanelDepth + 1, true, false);
  SceneObject* buyBox = content->PanelMua->FindChild("Main");
  float buyX = -180;
  for (const char* method : {"onClick1", "onClick5", "onClick10"}) {
    // These buttons, like the spin button below, target the wheel's layer, which carries both
    // QuaysoContent and PrizeWheel. CloseWheel and OpenMuaPanel go to the hub instead.
    b.AddButton(buyBox, method, {buyX, 40, 0}, 100, 56, "")->GetComponent<Button>()->SetClickTarget(wheel, method);
    buyX += 180;
  }
  b.AddButton(buyBox, "BtnMua", {0, -60, 0}, 180, 64, "")->GetComponent<Button>()->SetClickTarget(wheel, "onClickMua");
  b.AddButton(buyBox, "BtnClose", {220, 120, 0}, 60, 60, "")
      ->GetComponent<Button>()
      ->SetClickTarget(wheel, "onClickCloseMuaPanel");
  // The wheel: twelve equal segments in the service's order; its spin and buy controls
  // are off while a spin runs.
  auto* prizeWheel = wheel->AddComponent<PrizeWheel>();
  // A separate child, so it can turn without carrying the buttons and counters along.
  prizeWheel->_Wheel = b.Add(wheelBox, "Wheel", {0, 40, 0});
  prizeWheel->QuaysoPanel = content;
  // Captures nothing and looks the hub up when the spin ends, so a hub that is gone by then is
  // skipped. The segment argument is ignored.
  prizeWheel->_OnFinishSpinning = [](int) {
    if (HudMessage* h = HudMessage::instance.Get()) h->QuaysoCompeleted();
  };
  prizeWheel->_Rewards = b.Add(prizeWheel->_Wheel.Get(), "Rewards", {});
  // LabelContent is indexed from 0 while the names count from 1: entry 0 belongs to "Prize1". All
  // prizes are created at the wheel's centre with the label 200 above it, so turning a prize
  // carries its label round the rim.
  for (int segment = 0; segment < 12; ++segment) {
    SceneObject* prize = b.Add(prizeWheel->_Rewards.Get(), "Prize" + std::to_string(segment + 1), {});
    auto* reward = prize->AddComponent<PrizeWheel_Reward>();
    Label* label = b.AddLabel(prize, "Content", {0, 200, 0});
    reward->_Content = &label->Object();
    content->LabelContent.emplace_back(label);
  }
  SceneObject* spin = b.AddButton(wheelBox, "BtnSpin", {0, -300, 0}, 180, 64, "");
  spin->GetComponent<Button>()->SetClickTarget(wheel, "StartRound");
  // BtnBuy is found by name, so it has to be created before this line.
  content->BtnCollider = {spin, wheelBox->FindChild("BtnBuy")};
  content->wheel = prizeWheel;
  // Called once the wheel, its twelve rewards and their labels are attached.
  prizeWheel->SetupGame();
  hub.wheelMain = content;

  SceneObject* reward = b.AddLayer(root, "OnlineReward", kLobbyPanelDepth, false, false);
  SceneObject* rewardBox = reward->FindChild("Main");
  auto* counting = reward->AddComponent<OnlineTimeCount>();
  b.AddSprite(rewardBox, "Box", 560, 300, kBoxDepth);
  Sprite* track = b.AddSprite(rewardBox, "TimeSlider", 440, 32, kControlDepth, {0, -20, 0});
  // The fill is a child of the track with the same size, so a full bar covers the track exactly.
  Sprite* fill = b.AddSprite(&track->Object(), "Fill", 440, 32, kControlDepth);
  fill->SetFillDirection(FillDirection::Horizontal);
  auto* bar = track->Object().AddComponent<Slider>();
  bar->SetForeground(fill);
  counting->TimeSlider = bar;
  b.AddButton(rewardBox, "BtnClose", {250, 120, 0}, 60, 60, "onCloseOnlineReward");
  hub.TimeCounting = counting;
}

// The hub calls its lobby panels and the lobby's join through these.
void SetHubHooks() {
  // The hooks are static and capture nothing. Each panel hook receives the hub as an argument and
  // reads the panel's handle at call time, so a missing panel means no action or a null result.
  // Setting them again on a later build is harmless.
  HudMessage::UpperHooks& upper = HudMessage::upper;
  upper.taiXiuStart = [](HudMessage& hub, int seconds) {
    if (TaiXiuMini* panel = hub.TaiXiuPanel.Get()) panel->TXTime = seconds;
  };
  upper.taiXiuTick = [](HudMessage& hub, int left) {
    if (TaiXiuMini* panel = hub.TaiXiuPanel.Get()) panel->ServerCallBackTiming(left);
  };
  upper.wheelPanel = [](HudMessage& hub) -> SceneObject* {
    QuaysoContent* wheel = hub.wheelMain.Get();
    return wheel ? &wheel->Object() : nullptr;
  };
  upper.wheelBuyPanel = [](HudMessage& hub) -> SceneObject* {
    QuaysoContent* wheel = hub.wheelMain.Get();
    return wheel ? wheel->PanelMua.Get() : nullptr;
  };
  upper.wheelReward = [](HudMessage& hub, int coins, const std::string& spins) {
    if (QuaysoContent* wheel = hub.wheelMain.Get()) wheel->ShowRewardLabel(coins, spins);
  };
  upper.joinInvitedRoom = [](int gameKind, int roomId) { JoinInvitedRoom(gameKind, roomId); };
}

}  // namespace

// The returned hub is not owned by the caller: it is a component of the "HudMessage" object in the
// runtime.
HudMessage* BuildLoginSceneHud(Runtime& runtime) {
  SetHubHooks();
  HudMessage* hub = nullptr;
  // The lambda captures locals by reference and the return below reads hub, so this relies on the
  // lambda having run by the time BuildDeferred returns.
  runtime.BuildDeferred([&] {
    SceneObject* root = runtime.CreateObject("HudMessage");
    root->SetLocalPosition(DisplaySize::Centre());
    // First on the object: it wakes before the players and panels it switches.
    hub = root->AddComponent<HudMessage>();
    // The configured words the all-data request carries after the player's id and name.
    hub->Platform = CurrentSettings().Get("app.platform");
    // Copied at build time: a later change of the settings does not reach this hub.
    hub->GameVersion = CurrentSettings().Get("app.game_version");
    HudBuilder b(runtime, *hub);

    BuildPopups(b, root, *hub);
    BuildAlertAndOverlay(b, root, *hub);
    BuildMusic(runtime, b, root, *hub);
    BuildLobbyPanels(b, root, *hub);

    // Shown as the scene starts; the first hub also opens it with the panel effect.
    SceneObject* login = runtime.CreateObject("FBMANAGER");
    // A top-level object, not a child of the hub, so it does not stay with the hub across screens.
    // It therefore needs the centre position copied to it.
    login->SetLocalPosition(root->LocalPosition());
    login->AddComponent<Panel>()->SetDepth(kLoginPanelDepth);
    runtime.CreateObject("Main", login)->AddComponent<Panel>()->SetDepth(kLoginPanelDepth);
    hub->FBMANAGER = login;
  });
  return hub;
}

}  // namespace velmora
