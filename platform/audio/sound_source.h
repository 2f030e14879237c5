#pragma once
// SoundSource: a component that plays one clip at a time through the runtime's audio
// back-end. Play cuts whatever it was playing. While it plays, the position advances
// with real time times the pitch; a looping clip wraps, another ends at its length and
// the source stops by itself. A muted source keeps playing (and counting) in silence.
// Deactivating, disabling or destroying it stops it; with play-on-activate it starts
// its clip from the beginning each time it becomes active (the screens' music).

#include <memory>
#include <optional>

#include "platform/audio/audio_backend.h"
#include "platform/audio/playback.h"
#include "platform/runtime/component.h"
#include "platform/runtime/resources.h"

namespace velmora {

class SoundSource : public Component {
 public:
  const std::optional<ClipAsset>& clip() const { return clip_; }
  // Changing the clip stops what was playing.
  void SetClip(ClipAsset clip);
  void ClearClip();

  // Plays the clip from `from` seconds; logged and ignored without a clip or while the
  // source is not active and enabled.
  void Play(double from = 0);
  void Stop();
  bool IsPlaying() const;
  // Seconds into the clip; 0 when stopped. Setting it seeks while playing.
  double Position() const;
  void SetPosition(double seconds);

  bool loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  float volume() const { return settings_.volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return settings_.pitch; }
  void SetPitch(float pitch);  // at least 0
  bool muted() const { return settings_.muted; }
  void SetMuted(bool muted);
  bool play_on_activate() const { return play_on_activate_; }
  void SetPlayOnActivate(bool on) { play_on_activate_ = on; }

  // "Play" and "Stop" by name, for buttons and finish calls.
  const MethodTable* Methods() const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void PlayFromStart() { Play(0); }
  void Apply(bool retime);

  std::optional<ClipAsset> clip_;
  VoiceSettings settings_;
  bool play_on_activate_ = false;

  bool playing_ = false;
  PlaybackTiming timing_;
  VoiceId voice_;
  std::weak_ptr<AudioBackend> backend_;  // the one the voice runs on
};

}  // namespace velmora
