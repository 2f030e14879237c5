#include "ui/ui_services_builder.h"

#include <string>

#include "platform/audio/sound_source.h"
#include "platform/runtime/runtime.h"
#include "ui/sound_manager.h"

namespace velmora {
namespace {

constexpr int kShortSources = 3;

SoundManager::Clip ClipOf(Runtime& runtime, const char* field) {
  return runtime.Assets().Clip(std::string("Sound/") + field);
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

}  // namespace velmora
