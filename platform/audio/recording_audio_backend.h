#pragma once
// A back-end for tests: it records every voice (what clip, on which source, when in game
// time, with which settings) and tells whether a voice still plays, on the runtime's
// virtual clock and the clip's length, by the same timing the sources use.
//
//   auto audio = std::make_shared<RecordingAudioBackend>();
//   Audio::SetBackend(audio);
//   ...
//   EXPECT_EQ(audio->PlayingClips(), std::vector<std::string>{"lobby_music"});

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/playback.h"

namespace velmora {

struct AudioRecord {
  VoiceId voice;
  std::string clip;    // the clip's name
  std::string source;  // the source object's name; empty for a one-shot
  bool one_shot = false;
  Vec3 position;
  double game_time = 0;       // when it started
  double start_position = 0;  // seconds into the clip it started from
  VoiceSettings settings;     // as it started
  VoiceSettings current;      // after any later change
  double stopped_at = -1;     // game time of a stop; -1 when never stopped
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  VoiceId Start(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Seek(VoiceId voice, double position) override;

  // Every voice started, in order.
  const std::vector<AudioRecord>& Records() const { return records_; }
  const AudioRecord* Find(VoiceId voice) const;
  std::vector<AudioRecord> PlaysOn(std::string_view source) const;
  std::vector<AudioRecord> OneShots() const;
  // Not stopped and, unless looping, not past the clip's end.
  bool IsPlaying(VoiceId voice) const;
  // The clips of the voices playing now, in start order.
  std::vector<std::string> PlayingClips() const;
  void Clear() {
    records_.clear();
    timings_.clear();
  }

 private:
  // Index of the voice's record (and timing); records_.size() when unknown.
  size_t IndexOf(VoiceId voice) const;

  std::vector<AudioRecord> records_;
  std::vector<PlaybackTiming> timings_;  // one per record
  uint64_t next_ = 1;
};

}  // namespace velmora
