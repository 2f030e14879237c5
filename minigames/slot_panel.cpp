/*
 * Builds the slot machine's object tree under the panel and wires it together. BuildSlotPanel lays
 * out the canvas and backdrop, then settings and sounds, then the machine, and last the controller
 * with its buttons and the views. The machine reports to the controller through four callbacks,
 * the buttons call the controller's methods, and the controller holds handles to the machine and
 * to the widgets it updates. The order matters: symbols must be filled in before their templates
 * are made, and the controller must exist before anything is bound to it.
 */
#include "minigames/slot_panel.h"

#include <memory>
#include <string>

#include "minigames/rv_audio_manager.h"
#include "minigames/rv_setting.h"
#include "minigames/scene_slot_game.h"
#include "minigames/slot_game.h"
#include "minigames/slot_line_renderer.h"
#include "minigames/slot_views_builder.h"
#include "platform/audio/sound_source.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/pointer_receiver.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "ui/display_size.h"
#include "ui/hud_message.h"

namespace velmora::RV {

namespace {

using canvas::RectArea;
using canvas::RectPlacement;

constexpr Color kSlotBackdropColour{0.05f, 0.06f, 0.11f, 1};

// The row of the shop, options, gold, pay table and history buttons, with the info text
// below it and the close button above: clear of the reels' window, whose spare row (the
// symbols that scroll in) shows above the three paying rows.
constexpr float kTopRowY = 560;

// Both anchors sit at the parent's centre, so the offset counts from there and the size does not
// follow the parent's.
RectPlacement Box(Vec2 offset, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, offset, size}; }
// Anchors on opposite corners with no extra size: the rectangle fills its parent and follows it
// when it is resized.
const RectPlacement kStretch{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

// The active flag is passed at creation, so an object meant to start hidden is already inactive
// when its components are added.
SceneObject* AddRect(Runtime& rt, const std::string& name, SceneObject* parent, const RectPlacement& placement,
                     bool active = true) {
  SceneObject* object = rt.CreateObject(name, parent, active);
  object->AddComponent<RectArea>()->SetPlacement(placement);
  return object;
}

canvas::Text* AddText(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 at, int size = 24) {
  SceneObject* object = AddRect(rt, name, parent, Box(at, {220, 40}));
  auto* text = object->AddComponent<canvas::Text>();
  text->SetFontSize(size);
  text->SetAlign(canvas::TextAlign::Center);
  text->SetTagsEnabled(true);
  return text;
}

canvas::Button* AddButton(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 at,
                          std::function<void()> click) {
  SceneObject* object = AddRect(rt, name, parent, Box(at, {140, 60}));
  object->AddComponent<canvas::Image>();
  auto* button = object->AddComponent<canvas::Button>();
  button->Clicked().Add(std::move(click));
  return button;
}

// A symbol's display: its sprite as an image of one symbol's size.
void EnsureSymbolTemplate(Runtime& rt, const std::string& path, int size) {
  // A template that already exists under this path wins, so the plain image is only a fallback.
  if (rt.Assets().Template(path)) return;
  auto sprite = rt.Assets().Sprite(path);
  // With no slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path becomes the
  // name; "Slot/Marker" gives "Marker".
  const std::string name = path.substr(path.find_last_of('/') + 1);
  // The builder captures copies because it can run long after this function has returned. The size
  // is fixed here as well, so a later change of the machine's SymbolSize does not reach a template
  // already added.
  rt.Assets().AddTemplate(TemplateAsset{
      .path = path,
      .name = name,
      .active = true,
      .build =
          [sprite, size, path, name](SceneObject& root) {
            root.AddComponent<RectArea>()->SetPlacement(Box({0, 0}, {static_cast<float>(size), static_cast<float>(size)}));
            auto* image = root.AddComponent<canvas::Image>();
            // Without its picture the symbol still carries its name, so each one is told apart.
            image->SetSprite(sprite ? *sprite : SpriteAsset{.path = path, .name = name});
            // Symbols are only pictures; left hit-testable, they would catch presses meant for
            // what lies under them.
            image->SetHitTestable(false);
          },
  });
}

// The template leaves OnChooseLine::index at 0 and the label empty, since one template serves all
// the lines; both belong to the spawned marker.
void EnsureMarkerTemplate(Runtime& rt) {
  if (rt.Assets().Template(kMarkerTemplate)) return;
  rt.Assets().AddTemplate(TemplateAsset{
      .path = kMarkerTemplate,
      .name = "Marker",
      .active = true,
      .build =
          [](SceneObject& root) {
            Runtime& runtime = root.GetRuntime();
            root.AddComponent<RectArea>()->SetPlacement(Box({0, 0}, {24, 20}));
            root.AddComponent<canvas::Image>();
            auto* choose = root.AddComponent<OnChooseLine>();
            // The click holds a handle instead of the raw pointer, so it does nothing once the
            // component is gone.
            root.AddComponent<canvas::Button>()->Clicked().Add([marker = Handle<OnChooseLine>(choose)] {
              if (OnChooseLine* m = marker.Get()) m->OnClick();
            });
            // Keep the name "Text": Marker::text stands for the child of that name.
            SceneObject* text = AddRect(runtime, "Text", &root, kStretch);
            auto* label = text->AddComponent<canvas::Text>();
            label->SetFontSize(14);
            label->SetAlign(canvas::TextAlign::Center);
          },
  });
}

}  // namespace

SceneSlotGame* BuildSlotPanel(Runtime& rt, SceneObject& panel) {
  SceneSlotGame* screen = nullptr;
  // The lambda captures locals by reference and sets the pointer returned below, so it has to run
  // before this function returns.
  rt.BuildDeferred([&] {
    // The canvas centres itself on the screen; the hub's layers already sit at the centre.
    const ScreenSize size = DisplaySize::Current();
    SceneObject* origin = rt.CreateObject("Origin", &panel);
    // On a 1920 by 1080 display this is (-960, -540), which cancels the canvas's own shift to the
    // centre.
    origin->SetLocalPosition({-size.width / 2.f, -size.height / 2.f, 0});
    SceneObject* root = rt.CreateObject("SlotCanvas", origin);
    // The machine's stage scaled to the screen; its panel layer puts it above the screen
    // it opens on, and its backdrop takes every press that no control of it takes.
    root->AddComponent<canvas::Canvas>()->SetScaleFactor(SlotLayoutScale());
    // Created first under the canvas, so the machine and controls that follow are drawn over it.
    SceneObject* backdrop = AddRect(rt, "Backdrop", root, kStretch);
    backdrop->AddComponent<canvas::Image>()->SetColor(kSlotBackdropColour);
    backdrop->AddComponent<canvas::InputBlock>();

    // The settings and sounds wake before the machine and the screen that read them.
    root->AddComponent<RVSetting>();
    auto* audio = root->AddComponent<RVAudioManager>();
    // Clips are found by position: the second place is held empty so that the reel stop stays at
    // index 2 and the splash at 3.
    audio->audioClip = {rt.Assets().Clip(kClickClip), std::nullopt, rt.Assets().Clip(kReelStopClip),
                        rt.Assets().Clip(kSplashClip)};
    // Without a music clip no source is created and AudioSourceBGM keeps its default.
    if (auto music = rt.Assets().Clip(kMusicClip)) {
      auto* source = rt.CreateObject("SlotMusic", root)->AddComponent<SoundSource>();
      source->SetClip(*music);
      source->SetLoop(true);
      audio->AudioSourceBGM = source;
    }

    // With the default step of 185, three rows take 555 of the 600 units of height.
    SceneObject* machineObject = AddRect(rt, "SlotGame", root, Box({0, 40}, {1100, 600}));
    auto* machine = machineObject->AddComponent<SlotGame>();
    // Must come before the loop below, which reads Symbols and SymbolSize to make one template per
    // symbol path.
    FillStandardMachine(*machine);
    for (const Symbol& symbol : machine->Symbols) EnsureSymbolTemplate(rt, symbol.prfab, machine->SymbolSize);
    EnsureMarkerTemplate(rt);
    if (auto marker = rt.Assets().Template(kMarkerTemplate)) machine->prefMarker = *marker;
    machine->SetReelCount(machine->ReelCount);
    machine->SetRowCount(machine->RowCount);
    // relativeSize stays off, so the points given to this line are canvas units, not fractions of
    // the box.
    auto* drawing = AddRect(rt, "Line", machineObject, kStretch)->AddComponent<SlotLineRenderer>();
    drawing->LineThickness = 6;
    // The line and the selection frame lie over the machine's area, so neither may take presses
    // from the markers or reels.
    drawing->SetHitTestable(false);
    machine->line = drawing;
    auto* selection = AddRect(rt, "Selection", machineObject, Box({0, 0}, {30, 26}))->AddComponent<canvas::Image>();
    selection->SetHitTestable(false);
    machine->imgSelection = selection;

    SceneObject* controls = AddRect(rt, "Controls", root, kStretch);
    auto* game = controls->AddComponent<SceneSlotGame>();
    screen = game;
    game->Slot = machine;
    // The callbacks below outlive this function and may outlive the controller; each looks it up
    // through this handle and does nothing when it is gone.
    const Handle<SceneSlotGame> self(game);
    // Wraps a controller method without arguments as a closure. The reel stop, splash and
    // auto-spin events carry a value, so they have lambdas of their own.
    auto call = [self](void (SceneSlotGame::*method)()) {
      return [self, method] {
        if (SceneSlotGame* s = self.Get()) (s->*method)();
      };
    };
    machine->ReelStopCallback = [self](int reel) {
      if (SceneSlotGame* s = self.Get()) s->OnReelStop(reel);
    };
    machine->SpinEndCallback = call(&SceneSlotGame::OnSpinEnd);
    machine->SplashShowCallback = [self](int type) {
      if (SceneSlotGame* s = self.Get()) s->OnSplashShow(type);
    };
    machine->SplashEndCallback = call(&SceneSlotGame::OnSplashEnd);

    game->textLine = AddText(rt, "TextLine", controls, {-420, -330});
    game->textBet = AddText(rt, "TextBet", controls, {-220, -330});
    game->textTotalBet = AddText(rt, "TextTotalBet", controls, {-20, -330});
    game->textTotalWin = AddText(rt, "TextTotalWin", controls, {200, -330});
    game->textGold = AddText(rt, "TextGold", controls, {0, kTopRowY}, 28);
    game->textInfo = AddText(rt, "TextInfo", controls, {0, kTopRowY - 60});
    game->btnLines = AddButton(rt, "BtnLines", controls, {-420, -400}, call(&SceneSlotGame::OnButtonLines));
    game->btnMaxLine = AddButton(rt, "BtnMaxLine", controls, {-260, -400}, call(&SceneSlotGame::OnButtonMaxLine));
    game->btnBet = AddButton(rt, "BtnBet", controls, {-100, -400}, call(&SceneSlotGame::OnButtonBet));
    game->btnDouble = AddButton(rt, "BtnDouble", controls, {60, -400}, call(&SceneSlotGame::OnButtonDouble));
    game->btnSpin = AddButton(rt, "BtnSpin", controls, {300, -400}, call(&SceneSlotGame::OnButtonSpin));
    game->btnBuy = AddButton(rt, "BtnBuy", controls, {-420, kTopRowY}, call(&SceneSlotGame::OnButtonShop));
    // The machine's shop sells gold, not the wheel's turns: a face of its own.
    game->btnBuy->GetComponent<canvas::Image>()->SetSprite(SpriteAsset{.path = "Slot/Shop", .name = "SlotShop"});
    game->btnMenu = AddButton(rt, "BtnMenu", controls, {-260, kTopRowY}, call(&SceneSlotGame::OnButtonOption));
    game->btnPayTable = AddButton(rt, "BtnPayTable", controls, {260, kTopRowY}, call(&SceneSlotGame::OnButtonPayTable));
    AddButton(rt, "BtnHistory", controls, {420, kTopRowY}, call(&SceneSlotGame::OnButtonHistory));
    // Closing belongs to the hub, not the controller; it is looked up at the moment of the press,
    // so the hub need not exist while the panel is built.
    AddButton(rt, "BtnClose", controls, {520, kTopRowY + 80}, [] {
      if (HudMessage* hub = HudMessage::instance.Get()) hub->OnCloseSlot();
    });
    SceneObject* autoSpin = AddRect(rt, "ToggleAutoSpin", controls, Box({460, -400}, {140, 60}));
    autoSpin->AddComponent<canvas::Image>();
    auto* toggle = autoSpin->AddComponent<canvas::Toggle>();
    toggle->Changed().Add([self](bool on) {
      if (SceneSlotGame* s = self.Get()) s->AutoSpinToggled(on);
    });
    game->toggleAutoSpin = toggle;
    // Starts inactive and lets presses through, as it only changes the look of the screen.
    SceneObject* freeSpin = AddRect(rt, "FreeSpinBackground", root, kStretch, false);
    freeSpin->AddComponent<canvas::Image>()->SetHitTestable(false);
    // As the newest child it would cover the machine and controls; moving it to just after the
    // backdrop puts it behind them.
    freeSpin->SetSiblingIndex(backdrop->SiblingIndex() + 1);
    game->FreeSpinBackground = freeSpin;

    // The views over the screen: message box, splash, shop, options, pay table, double
    // game and the spin history.
    const SlotViews views = BuildSlotViews(*origin, machine->RowCount);
    game->TableHistory = views.history;
  });
  return screen;
}

}  // namespace velmora::RV
