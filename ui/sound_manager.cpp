/*
 * Turns play requests into calls on a small set of shared audio sources. An effect request passes
 * the stored switch, then the checks for the clip or source it needs, and ends silently at the
 * first that fails. Waking claims the single live slot, then copies the three preferences into the
 * fields. From then on each frame looks at the music source and starts a random background clip
 * when it has fallen silent.
 */
#include "ui/sound_manager.h"

#include <memory>

#include "platform/prefs/preference_store.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

constexpr const char* kSoundKey = "EnableSound";
constexpr const char* kMusicKey = "EnableMusic";
constexpr const char* kVibrateKey = "EnableVibrate";

// A missing key reads as 0, so a switch nobody has stored is off; just the value 1 counts as on.
bool SwitchedOn(const char* key) { return Preferences().ReadInt(key, 0) == 1; }

}  // namespace

SoundManager& SoundManager::Instance() {
  if (SoundManager* live = instance.Get()) return *live;
  // Never attached to an object, so it has no sources and hosts nothing; resetting it
  // makes every caller see a fresh service, as if none had been kept.
  static SoundManager detached;
  // Earlier callers hold the same object, so what they set on it is gone after the next call.
  detached = SoundManager();
  return detached;
}

bool SoundManager::SoundEnabled() { return SwitchedOn(kSoundKey); }
bool SoundManager::MusicEnabled() { return SwitchedOn(kMusicKey); }

void SoundManager::OnSound(bool value) {
  onSound = value;
  Preferences().WriteInt(kSoundKey, value ? 1 : 0);
}

void SoundManager::OnMusic(bool value) {
  onMusic = value;
  Preferences().WriteInt(kMusicKey, value ? 1 : 0);
  // OnFrame merely stops picking new clips once onMusic is false; the one already playing has to
  // be stopped here.
  if (!value && musicSource) musicSource->Stop();
}

void SoundManager::OnVibrate(bool value) {
  onVibrate = value;
  Preferences().WriteInt(kVibrateKey, value ? 1 : 0);
}

// Turns an index into a source or null: with three sources 0 to 2 pass, -1 and 3 do not. Callers
// must test the result, since the handle can be empty too.
SoundSource* SoundManager::ShortSource(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= shortSources.size()) return nullptr;
  return shortSources[static_cast<size_t>(index)].Get();
}

void SoundManager::PlaySingle(const Clip& clip, int sourceId) {
  if (!SoundEnabled() || !clip) return;
  SoundSource* source = ShortSource(sourceId);
  if (source == nullptr) return;
  source->SetClip(*clip);
  source->Play();
}

void SoundManager::PlayinSource(int sourceID) {
  if (!SoundEnabled()) return;
  if (SoundSource* source = ShortSource(sourceID)) source->Play();
}

void SoundManager::StopSingle(int sourceId) {
  if (!SoundEnabled()) return;
  if (SoundSource* source = ShortSource(sourceId)) source->Stop();
}

void SoundManager::PlayerLoop(const Clip& clip, int times) {
  if (!SoundEnabled() || !clip || !loopSources) return;
  // LoopRoutine takes the clip by value, so its coroutine frame holds a copy that outlives the
  // caller's argument during the waits.
  StartRoutine(LoopRoutine(*clip, times), "PlayerLoop");
}

Routine SoundManager::LoopRoutine(ClipAsset clip, int times) {
  Handle<SoundSource> source = loopSources;
  if (source) source->SetClip(clip);
  for (int i = 0; i < times; ++i) {
    if (!source) co_return;
    source->Play();
    // Audio keeps real time, so the repeats stay back to back whatever the time scale.
    co_await RealSeconds(clip.length);
  }
}

void SoundManager::PlayRandom(const std::vector<ClipAsset>& clips) {
  if (!SoundEnabled() || clips.empty()) return;
  SoundSource* source = ShortSource(0);
  if (source == nullptr) return;
  // The upper bound is excluded: three clips give index 0, 1 or 2, which is why the empty list has
  // to return earlier.
  const ClipAsset& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
  source->SetPitch(Random::Range(lowPitchRange, highPitchRange));
  source->SetClip(clip);
  source->Play();
}

void SoundManager::PlayMusic(const Clip& clip) {
  if (!MusicEnabled() || !clip || !musicSource) return;
  musicSource->SetClip(*clip);
  musicSource->Play();
  // A looping source keeps reporting that it plays, which holds OnFrame's rotation off until the
  // music is stopped.
  musicSource->SetLoop(true);
}

void SoundManager::StopMusic() {
  if (musicSource) musicSource->Stop();
}

void SoundManager::OnWake() {
  // A later copy leaves here, before it can persist or write any preference.
  if (!GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst)) return;
  GetRuntime().MarkPersistent(&Object());
  // Sending each value read back through its setter fills the field and also creates the key, as 0
  // on a first run.
  OnSound(SoundEnabled());
  OnMusic(MusicEnabled());
  OnVibrate(SwitchedOn(kVibrateKey));
  if (musicSource) musicSource->SetVolume(0.3f);
}

void SoundManager::OnFrame() {
  if (!onMusic || !musicSource || musicSource->IsPlaying() || audioMusicBackgrounds.empty()) return;
  const int pick = Random::Range(0, static_cast<int>(audioMusicBackgrounds.size()));
  musicSource->SetClip(audioMusicBackgrounds[static_cast<size_t>(pick)]);
  musicSource->Play();
}

const MethodTable* SoundManager::Methods() const {
  // Starts from the base class's table and is built once, on the first call, so the returned
  // pointer stays valid.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("PlayClick", &SoundManager::PlayClick)
                                       .Add("BtnClick", &SoundManager::BtnClick)
                                       .Add("PlayAudioClickBtn", &SoundManager::PlayAudioClickBtn)
                                       .Add("GuestJoinRoom", &SoundManager::GuestJoinRoom)
                                       .Add("PlayAudioJoinRoom", &SoundManager::PlayAudioJoinRoom)
                                       .Add("PlayAudioLeaveRoom", &SoundManager::PlayAudioLeaveRoom)
                                       .Add("MoveChess", &SoundManager::MoveChess)
                                       .Add("EatChess", &SoundManager::EatChess)
                                       .Add("PlayAudioStartGame", &SoundManager::PlayAudioStartGame)
                                       .Add("PlayAudioEndGame", &SoundManager::PlayAudioEndGame)
                                       .Add("TimeAlarm", &SoundManager::TimeAlarm)
                                       .Add("Chieu", &SoundManager::Chieu)
                                       .Add("Win", &SoundManager::Win)
                                       .Add("Lose", &SoundManager::Lose)
                                       .Add("StopMusic", &SoundManager::StopMusic)
                                       .Add("SaveFile", &SoundManager::SaveFile);
  return &table;
}

}  // namespace velmora
