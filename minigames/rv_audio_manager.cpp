/*
 * Plays effects on a rotating pool of sources and music on a source of its own. OnWake prepares
 * the sources and OnStart begins the music unless its volume is zero. Effect requests by id, with
 * a delay or through the static Play all end in the clip overload of SoundPlay. The volumes are
 * read at play time as switches; no level is passed to a source.
 */
#include "minigames/rv_audio_manager.h"

#include "minigames/rv_setting.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

void RVAudioManager::OnWake() {
  instance = this;
  SceneObject* effects = GetRuntime().CreateObject("Effects", &Object());
  AudioSourcePool.reserve(kEffectSources);
  for (int i = 0; i < kEffectSources; ++i) {
    auto* source = effects->AddComponent<SoundSource>();
    source->SetLoop(false);
    AudioSourcePool.emplace_back(source);
  }
  // A music source assigned beforehand is kept, along with its own loop setting.
  if (AudioSourceBGM.Get() == nullptr) {
    auto* music = GetRuntime().CreateObject("Music", &Object())->AddComponent<SoundSource>();
    music->SetLoop(true);
    AudioSourceBGM = music;
  }
}

void RVAudioManager::OnStart() {
  if (RVSetting::MusicVolume != 0) MusicPlay();
}

void RVAudioManager::OnDestroyed() {
  // Another player may have taken over the handle since, and that one must stay registered.
  if (instance.Get() == this) instance = nullptr;
}

void RVAudioManager::SoundPlay(int id) {
  if (RVSetting::SoundVolume == 0) return;
  if (id < 0 || id >= static_cast<int>(audioClip.size())) return;
  SoundPlay(audioClip[static_cast<size_t>(id)]);
}

void RVAudioManager::SoundPlay(const std::optional<ClipAsset>& clip) {
  if (RVSetting::SoundVolume == 0 || !clip || AudioSourcePool.empty()) return;
  // Round robin: the source that played longest ago goes next.
  Handle<SoundSource> next = AudioSourcePool.front();
  // The queue turns even when the source is gone, in which case this sound is dropped.
  AudioSourcePool.erase(AudioSourcePool.begin());
  AudioSourcePool.push_back(next);
  if (SoundSource* source = next.Get()) {
    source->SetClip(*clip);
    source->Play();
  }
}

void RVAudioManager::SoundPlay(int id, float delay) {
  if (delay > 0.0001f) {
    StartRoutine(PlayLater(this, id, delay));
  } else {
    SoundPlay(id);
  }
}

Routine RVAudioManager::PlayLater(Handle<RVAudioManager> self, int id, float delay) {
  co_await Seconds(delay);
  // The player may have been destroyed during the wait; SoundPlay also checks the volume as it is
  // now.
  if (RVAudioManager* player = self.Get()) player->SoundPlay(id);
}

void RVAudioManager::MusicPlay() {
  if (RVSetting::MusicVolume == 0) return;
  if (SoundSource* music = AudioSourceBGM.Get(); music != nullptr && music->clip()) music->Play();
}

void RVAudioManager::MusicStop() {
  if (SoundSource* music = AudioSourceBGM.Get()) music->Stop();
}

bool RVAudioManager::MusicIsPlaying() const {
  const SoundSource* music = AudioSourceBGM.Get();
  return music != nullptr && music->IsPlaying();
}

void RVAudioManager::Play(int id) {
  if (RVAudioManager* player = instance.Get()) player->SoundPlay(id);
}

}  // namespace velmora::RV
