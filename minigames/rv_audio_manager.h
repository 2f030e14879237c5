#pragma once
// RVAudioManager: the slot kit's sound player. Effects play round robin on a pool of
// sources made once, so overlapping effects never wait for one another; the music has a
// source of its own. RVSetting's volumes switch them: non-zero plays.
//
// Sound ids the machine and screen use: 0 button click, 2 reel stop, 3 splash.

#include <optional>
#include <vector>

#include "platform/audio/sound_source.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"

namespace velmora::RV {

class RVAudioManager : public Component {
 public:
  static constexpr int kEffectSources = 100;
  static inline Handle<RVAudioManager> instance;

  std::vector<std::optional<ClipAsset>> audioClip;  // by sound id
  std::vector<Handle<SoundSource>> AudioSourcePool;
  Handle<SoundSource> AudioSourceBGM;

  void SoundPlay(int id);
  void SoundPlay(const std::optional<ClipAsset>& clip);
  // Plays the sound after `delay` seconds of game time (at once for no delay).
  void SoundPlay(int id, float delay);
  void MusicPlay();
  void MusicStop();
  bool MusicIsPlaying() const;

  // SoundPlay on the live player; nothing when there is none.
  static void Play(int id);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  static Routine PlayLater(Handle<RVAudioManager> self, int id, float delay);
};

}  // namespace velmora::RV
