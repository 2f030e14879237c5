/*
 * Keeps its own timing beside the back-end's voice: Play fills the timing and starts the voice,
 * and later setting changes update both. Whether it plays is computed from the clock, so
 * `playing_` just means that a voice was started and not stopped, and it stays true after a clip
 * has run out.
 */
#include "platform/audio/sound_source.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

void SoundSource::SetClip(ClipAsset clip) {
  Stop();
  clip_ = std::move(clip);
}

void SoundSource::ClearClip() {
  Stop();
  clip_.reset();
}

void SoundSource::Play(double from) {
  if (!clip_) {
    Log::Warning(fmt::format("sound on '{}': no clip to play", Object().Name()));
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning(fmt::format("sound on '{}': cannot play while inactive", Object().Name()));
    return;
  }
  // The old voice must be stopped before `voice_` and `backend_` are overwritten, or nothing could
  // reach it any more.
  Stop();
  double now = AudioNow();
  // A start beyond the end is cut to the length: 5 on a 3 s clip gives 3, which without a loop has
  // already ended.
  timing_ = PlaybackTiming{clip_->length, now, std::clamp(from, 0.0, clip_->length), settings_.pitch, settings_.loop};
  PlayRequest request;
  request.clip = *clip_;
  request.settings = settings_;
  request.start_position = timing_.start_position;
  request.source = &Object();
  request.position = Object().Position();
  std::shared_ptr<AudioBackend> backend = Audio::Backend();
  voice_ = backend->Start(request);
  backend_ = backend;
  playing_ = true;
}

void SoundSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  // Stops the voice where it was started, even if the runtime has another back-end by now; if the
  // old one is gone there is nothing to stop.
  if (auto backend = backend_.lock()) backend->Stop(voice_);
  voice_ = {};
  backend_.reset();
}

bool SoundSource::IsPlaying() const { return playing_ && timing_.PlayingAt(AudioNow()); }

double SoundSource::Position() const { return IsPlaying() ? timing_.PositionAt(AudioNow()) : 0; }

void SoundSource::SetPosition(double seconds) {
  if (!IsPlaying()) return;
  timing_.start_position = std::clamp(seconds, 0.0, timing_.length);
  timing_.started_at = AudioNow();
  if (auto backend = backend_.lock()) backend->Seek(voice_, timing_.start_position);
}

void SoundSource::SetLoop(bool loop) {
  if (settings_.loop == loop) return;
  settings_.loop = loop;
  Apply(/*retime=*/true);
}

void SoundSource::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (settings_.volume == volume) return;
  settings_.volume = volume;
  Apply(false);
}

void SoundSource::SetPitch(float pitch) {
  pitch = std::max(pitch, 0.0f);
  if (settings_.pitch == pitch) return;
  settings_.pitch = pitch;
  Apply(true);
}

void SoundSource::SetMuted(bool muted) {
  if (settings_.muted == muted) return;
  settings_.muted = muted;
  Apply(false);
}

void SoundSource::Apply(bool retime) {
  // When nothing plays, the new settings simply wait in `settings_` for the next Play.
  if (!IsPlaying()) return;
  if (retime) {
    double now = AudioNow();
    // Comes before the new loop and pitch are stored: 10 s into a looping 1.5 s clip it gives 1.0,
    // leaving 0.5 s to play, whereas with the loop already off it would give 1.5 and end at once.
    timing_.Rebase(now);
    timing_.pitch = settings_.pitch;
    timing_.loop = settings_.loop;
  }
  if (auto backend = backend_.lock()) backend->Change(voice_, settings_);
}

const MethodTable* SoundSource::Methods() const {
  // Built once and shared by all sources; "Play" is bound to the wrapper without a parameter.
  static const MethodTable table =
      MethodTable(Component::Methods()).Add("Play", &SoundSource::PlayFromStart).Add("Stop", &SoundSource::Stop);
  return &table;
}

void SoundSource::OnEnabled() {
  if (play_on_activate_ && clip_) Play();
}

void SoundSource::OnDisabled() { Stop(); }

}  // namespace velmora
