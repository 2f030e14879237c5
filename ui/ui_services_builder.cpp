/*
 * Assembles the object trees of the sound, notice, alert and toast services in code. Each service
 * builder works inside Runtime::BuildDeferred: it creates a root with the service component, fills
 * the component's fields, adding child objects where the service needs them, and hands the
 * component back through a captured local. The canvas helpers do the repeated work of placing
 * rectangles, texts and buttons. Effects and floating messages are not built here but described by
 * templates, whose build function fills a root given to it later.
 */
#include "ui/ui_services_builder.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/audio/sound_source.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/runtime.h"
#include "ui/alert_dialog.h"
#include "ui/notice_manager.h"
#include "ui/sound_manager.h"
#include "ui/toast.h"

namespace velmora {
namespace {

using canvas::RectArea;
using canvas::RectPlacement;

constexpr int kShortSources = 3;

// The path comes from the string alone, not from the member being assigned, so a misspelt name
// still compiles and looks up a different path.
SoundManager::Clip ClipOf(Runtime& runtime, const char* field) {
  return runtime.Assets().Clip(std::string("Sounds/") + field);
}

// A template registered under the path wins over the plain image built here. The sprite is looked
// up once and captured by the build function, so building from the template needs no further
// lookup. If there is no sprite, the image is still added, just without one being set.
std::shared_ptr<const TemplateAsset> SparkleTemplate(Runtime& runtime, int index) {
  const std::string path = "Effects/Sparkle" + std::to_string(index);
  if (auto registered = runtime.Assets().Template(path)) return registered;
  auto sprite = runtime.Assets().Sprite(path);
  return std::make_shared<const TemplateAsset>(TemplateAsset{
      .path = path,
      .name = "Sparkle" + std::to_string(index),
      .active = true,
      .build =
          [sprite](SceneObject& root) {
            root.AddComponent<RectArea>()->SetPlacement(CentredRect({0, 0}, {160, 160}));
            auto* image = root.AddComponent<canvas::Image>();
            if (sprite) image->SetSprite(*sprite);
            image->SetHitTestable(false);
          },
  });
}

std::shared_ptr<const TemplateAsset> AlertGameTemplate() {
  return std::make_shared<const TemplateAsset>(TemplateAsset{
      .path = "Prefab/AlertGame",
      .name = "AlertGame",
      .active = true,
      .build =
          [](SceneObject& root) {
            // Taking the runtime from the root at build time lets the lambda capture nothing, so
            // the template is not tied to a particular runtime.
            Runtime& runtime = root.GetRuntime();
            root.AddComponent<RectArea>()->SetPlacement(CentredRect({0, 0}, {520, 64}));
            auto* background = root.AddComponent<canvas::Image>();
            background->SetColor({0, 0, 0, 0.6f});
            background->SetHitTestable(false);
            // The text goes on a child that fills the bar, while the background image stays on the
            // root itself.
            AddCanvasText(AddCanvasRect(runtime, "Text", &root, kStretchedRect), 26)->SetHitTestable(false);
          },
  });
}

}  // namespace

// Both anchors sit at the middle of the parent, so the size is absolute and does not follow the
// parent's. In kStretchedRect the anchors are opposite corners, and its zero size means no
// difference from the parent.
RectPlacement CentredRect(Vec2 offset, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, offset, size}; }

SceneObject* AddCanvasRect(Runtime& runtime, const std::string& name, SceneObject* parent,
                           const RectPlacement& placement, bool active) {
  // The active flag is passed at creation, so an object meant to start hidden is inactive before
  // its first component is added.
  SceneObject* object = runtime.CreateObject(name, parent, active);
  object->AddComponent<RectArea>()->SetPlacement(placement);
  return object;
}

canvas::Text* AddCanvasText(SceneObject* object, int fontSize, std::string content) {
  auto* text = object->AddComponent<canvas::Text>();
  text->SetFontSize(fontSize);
  text->SetAlign(canvas::TextAlign::Center);
  // Callers that fill the text later, as for the dialog's title, leave the content empty and keep
  // the returned pointer.
  text->SetContent(std::move(content));
  return text;
}

canvas::Button* AddCanvasButton(Runtime& runtime, const std::string& name, SceneObject* parent, Vec2 offset,
                                const std::string& caption) {
  SceneObject* object = AddCanvasRect(runtime, name, parent, CentredRect(offset, {160, 56}));
  // A filled face under the white caption (the image's own white would hide it).
  object->AddComponent<canvas::Image>()->SetColor({0.22f, 0.42f, 0.68f, 1});
  auto* button = object->AddComponent<canvas::Button>();
  // The child covers the whole button, which keeps the centred caption in the middle of the face.
  AddCanvasText(AddCanvasRect(runtime, "Text", object, kStretchedRect), 24, caption);
  return button;
}

SoundManager* BuildSoundManager(Runtime& runtime) {
  // The lambda sets this by reference, so it has to have run by the time BuildDeferred returns;
  // the same holds for the other service builders.
  SoundManager* service = nullptr;
  runtime.BuildDeferred([&] {
    SceneObject* root = runtime.CreateObject("SoundManager");
    service = root->AddComponent<SoundManager>();
    for (int i = 0; i < kShortSources; ++i) {
      // Sources are appended in the order of their numbers, 0 to 2.
      SceneObject* source = runtime.CreateObject("ShortSource" + std::to_string(i), root);
      service->shortSources.emplace_back(source->AddComponent<SoundSource>());
    }
    service->loopSources = runtime.CreateObject("LoopSource", root)->AddComponent<SoundSource>();
    service->musicSource = runtime.CreateObject("MusicSource", root)->AddComponent<SoundSource>();

    // These fields are wired one by one: a clip field added to SoundManager without a line here
    // keeps its initial value.
    service->audioMusic = ClipOf(runtime, "audioMusic");
    service->audioClick = ClipOf(runtime, "audioClick");
    service->audioMoveChess = ClipOf(runtime, "audioMoveChess");
    service->audioChieu = ClipOf(runtime, "audioChieu");
    service->audioAn = ClipOf(runtime, "audioAn");
    service->audioSelectChess = ClipOf(runtime, "audioSelectChess");
    service->audioJoinRoom = ClipOf(runtime, "audioJoinRoom");
    service->audioGuest = ClipOf(runtime, "audioGuest");
    service->audioLeaveRoom = ClipOf(runtime, "audioLeaveRoom");
    service->audioStartGame = ClipOf(runtime, "audioStartGame");
    service->audioEndGame = ClipOf(runtime, "audioEndGame");
    service->audioNewGame = ClipOf(runtime, "audioNewGame");
    service->audioWin = ClipOf(runtime, "audioWin");
    service->audioLose = ClipOf(runtime, "audioLose");
    // This list is gathered by path prefix, so another background clip needs an asset entry but no
    // new line.
    service->audioMusicBackgrounds = runtime.Assets().ClipsIn("Sounds/Backgrounds/");
    service->audioTimeOut = ClipOf(runtime, "audioTimeOut");
    service->audioAlarmTime = ClipOf(runtime, "audioAlarmTime");
  });
  return service;
}

NoticeManager* BuildNoticeManager(Runtime& runtime) {
  NoticeManager* service = nullptr;
  runtime.BuildDeferred([&] {
    service = runtime.CreateObject("NoticeManager")->AddComponent<NoticeManager>();
    // The templates are appended in the order of their numbers, so changing the loop order would
    // change which effect sits at which index.
    for (int i = 0; i < 4; ++i) service->sparkleTemplates.push_back(SparkleTemplate(runtime, i));
  });
  return service;
}

AlertDialog* BuildAlertDialog(SceneObject* canvas) {
  Runtime& runtime = canvas->GetRuntime();
  AlertDialog* dialog = nullptr;
  runtime.BuildDeferred([&] {
    SceneObject* root = AddCanvasRect(runtime, "AlertDialog", canvas, kStretchedRect);
    dialog = root->AddComponent<AlertDialog>();

    // The cover takes every press behind the dialog and does nothing with it.
    SceneObject* cover = AddCanvasRect(runtime, "popupCover", root, kStretchedRect, false);
    cover->AddComponent<canvas::Image>()->SetColor({0, 0, 0, 0.6f});
    dialog->popupCover = cover->AddComponent<canvas::Button>();

    SceneObject* panel = AddCanvasRect(runtime, "panelAlerDialog", root, CentredRect({0, 0}, {520, 320}));
    panel->AddComponent<canvas::Image>();
    dialog->panelAlerDialog = panel;
    // Offsets count from the panel's centre, and its 320 units of height run from -160 to 160. The
    // title takes y = 96 to 144, the content -50 to 90 and the buttons -138 to -82, so a taller
    // content box soon meets its neighbours.
    dialog->txtTitle = AddCanvasText(AddCanvasRect(runtime, "txtTitle", panel, CentredRect({0, 120}, {480, 48})), 30);
    dialog->txtContent = AddCanvasText(AddCanvasRect(runtime, "txtContent", panel, CentredRect({0, 20}, {480, 140})), 24);
    // At 160 wide, the buttons span x = -190 to -30 and 30 to 190, leaving a gap of 60.
    dialog->BtnOK = AddCanvasButton(runtime, "BtnOK", panel, {-110, -110}, "OK");
    dialog->BtnCancel = AddCanvasButton(runtime, "BtnCancel", panel, {110, -110}, "Cancel");

    dialog->alertGameTemplate = AlertGameTemplate();
  });
  return dialog;
}

Toast* BuildToast(SceneObject* canvas) {
  Runtime& runtime = canvas->GetRuntime();
  Toast* toast = nullptr;
  runtime.BuildDeferred([&] {
    SceneObject* root = AddCanvasRect(runtime, "Toast", canvas, kStretchedRect);
    // The component sits on the root while only the child panel is hidden. On a single object,
    // closing the toast would also deactivate the object that carries the component and its
    // routine.
    toast = root->AddComponent<Toast>();
    // Created inactive, so nothing shows until OpenToast. It is 80 high and centred 320 below the
    // middle, covering y = -360 to -280.
    SceneObject* panel = AddCanvasRect(runtime, "panelToast", root, CentredRect({0, -320}, {520, 80}), false);
    toast->panelToast = panel;
    SceneObject* background = AddCanvasRect(runtime, "imgBackGroundToast", panel, kStretchedRect);
    toast->imgBackGroundToast = background->AddComponent<canvas::Image>();
    toast->imgBackGroundToast->SetColor({0, 0, 0, 0.7f});
    // Hit testing is switched off here and on the text, so that the toast does not take presses
    // meant for controls behind it.
    toast->imgBackGroundToast->SetHitTestable(false);
    toast->txtContent = AddCanvasText(AddCanvasRect(runtime, "txtContent", panel, kStretchedRect), 24);
    toast->txtContent->SetHitTestable(false);
  });
  return toast;
}

}  // namespace velmora
