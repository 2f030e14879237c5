#include "ui/ui_services_builder.h"

#include <memory>
#include <string>

#include "platform/audio/sound_source.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/runtime/runtime.h"
#include "ui/notice_manager.h"
#include "ui/sound_manager.h"

namespace velmora {
namespace {

using canvas::RectArea;
using canvas::RectPlacement;

constexpr int kShortSources = 3;

RectPlacement Box(Vec2 offset, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, offset, size}; }

SoundManager::Clip ClipOf(Runtime& runtime, const char* field) {
  return runtime.Assets().Clip(std::string("Sound/") + field);
}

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
            root.AddComponent<RectArea>()->SetPlacement(Box({0, 0}, {160, 160}));
            auto* image = root.AddComponent<canvas::Image>();
            if (sprite) image->SetSprite(*sprite);
            image->SetHitTestable(false);
          },
  });
}

}  // namespace

SoundManager* BuildSoundManager(Runtime& runtime) {
  SoundManager* service = nullptr;
  runtime.BuildDeferred([&] {
    SceneObject* root = runtime.CreateObject("SoundManager");
    service = root->AddComponent<SoundManager>();
    for (int i = 0; i < kShortSources; ++i) {
      SceneObject* source = runtime.CreateObject("ShortSource" + std::to_string(i), root);
      service->shortSources.emplace_back(source->AddComponent<SoundSource>());
    }
    service->loopSources = runtime.CreateObject("LoopSource", root)->AddComponent<SoundSource>();
    service->musicSource = runtime.CreateObject("MusicSource", root)->AddComponent<SoundSource>();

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
    service->audioMusicBackgrounds = runtime.Assets().ClipsIn("Sound/Backgrounds/");
    service->audioTimeOut = ClipOf(runtime, "audioTimeOut");
    service->audioAlarmTime = ClipOf(runtime, "audioAlarmTime");
  });
  return service;
}

NoticeManager* BuildNoticeManager(Runtime& runtime) {
  NoticeManager* service = nullptr;
  runtime.BuildDeferred([&] {
    service = runtime.CreateObject("NoticeManager")->AddComponent<NoticeManager>();
    for (int i = 0; i < 4; ++i) service->sparkleTemplates.push_back(SparkleTemplate(runtime, i));
  });
  return service;
}

}  // namespace velmora
