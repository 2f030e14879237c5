/*
 * Logs each started voice and keeps a matching timing entry, so whether it still plays is worked
 * out on demand from the clock. Starts and stops are stamped in game time but playback is timed in
 * real time, so at time scale 0 a voice can end while the game time stands still.
 */
#include "platform/audio/recording_audio_backend.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

VoiceId RecordingAudioBackend::Start(const PlayRequest& request) {
  AudioRecord r;
  // Ids keep rising, even across Clear, so an id from before cannot name a later voice.
  r.voice = VoiceId{next_++};
  r.clip = request.clip.name;
  r.source = request.source != nullptr ? request.source->Name() : "";
  r.one_shot = request.source == nullptr;
  r.position = request.position;
  r.game_time = Time::GameTime();
  r.start_position = request.start_position;
  r.settings = request.settings;
  r.current = request.settings;
  records_.push_back(r);
  // Pushed together with the record, since one index serves both vectors.
  timings_.push_back(PlaybackTiming{request.clip.length, AudioNow(), request.start_position, request.settings.pitch,
                                    request.settings.loop});
  return r.voice;
}

size_t RecordingAudioBackend::IndexOf(VoiceId voice) const {
  size_t i = 0;
  while (i < records_.size() && records_[i].voice != voice) ++i;
  return i;
}

const AudioRecord* RecordingAudioBackend::Find(VoiceId voice) const {
  size_t i = IndexOf(voice);
  return i < records_.size() ? &records_[i] : nullptr;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  size_t i = IndexOf(voice);
  // The first stop time is kept; a later Stop or an unknown id changes nothing.
  if (i < records_.size() && records_[i].stopped_at < 0) records_[i].stopped_at = Time::GameTime();
}

void RecordingAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
  size_t i = IndexOf(voice);
  if (i == records_.size()) return;
  PlaybackTiming& t = timings_[i];
  // Rebase has to run under the old pitch: after 0.5 s at pitch 1, a change to 3 goes on from 0.5,
  // where without it the time already played would count as 1.5.
  t.Rebase(AudioNow());
  t.pitch = settings.pitch;
  t.loop = settings.loop;
  records_[i].current = settings;
}

void RecordingAudioBackend::Seek(VoiceId voice, double position) {
  size_t i = IndexOf(voice);
  if (i == records_.size()) return;
  timings_[i].start_position = position;
  timings_[i].started_at = AudioNow();
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  size_t i = IndexOf(voice);
  return i < records_.size() && records_[i].stopped_at < 0 && timings_[i].PlayingAt(AudioNow());
}

std::vector<AudioRecord> RecordingAudioBackend::PlaysOn(std::string_view source) const {
  std::vector<AudioRecord> out;
  for (const auto& r : records_) {
    // The flag matters for an empty `source`, which would otherwise match the one-shots too.
    if (!r.one_shot && r.source == source) out.push_back(r);
  }
  return out;
}

std::vector<AudioRecord> RecordingAudioBackend::OneShots() const {
  std::vector<AudioRecord> out;
  for (const auto& r : records_) {
    if (r.one_shot) out.push_back(r);
  }
  return out;
}

std::vector<std::string> RecordingAudioBackend::PlayingClips() const {
  std::vector<std::string> out;
  for (const auto& r : records_) {
    if (IsPlaying(r.voice)) out.push_back(r.clip);
  }
  return out;
}

}  // namespace velmora
