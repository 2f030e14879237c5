#pragma once
// Audio output behind one interface. The sources and one-shots (sound_source.h) decide
// what plays and keep the timing; a back-end only turns that into sound. The app sets
// the back-end of its runtime; a runtime without one is silent. Tests set a
// RecordingAudioBackend (recording_audio_backend.h) and read what played.

#include <cstdint>
#include <memory>

#include "platform/runtime/resources.h"
#include "platform/runtime/vec.h"

namespace velmora {

class SceneObject;

struct VoiceId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

struct VoiceSettings {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed: 2 plays a clip in half its length
  bool loop = false;
  bool muted = false;
  friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

struct PlayRequest {
  ClipAsset clip;
  VoiceSettings settings;
  double start_position = 0;           // seconds into the clip
  const SceneObject* source = nullptr;  // null for a one-shot; valid during the call only
  Vec3 position;                       // world position of the source or the one-shot
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; the id names it in the other calls. A voice that is not looping ends
  // by itself at the clip's end.
  virtual VoiceId Start(const PlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Seek(VoiceId voice, double position) = 0;
  // The volume every voice is played at on top of its own (0..1); a back-end that mixes
  // applies it to all of its output.
  virtual void SetMasterVolume(float) {}
};

// Plays nothing: the headless app's back-end and the default.
class SilentAudioBackend final : public AudioBackend {
 public:
  VoiceId Start(const PlayRequest&) override { return VoiceId{next_++}; }
  void Stop(VoiceId) override {}
  void Change(VoiceId, const VoiceSettings&) override {}
  void Seek(VoiceId, double) override {}

 private:
  uint64_t next_ = 1;
};

class Audio {
 public:
  // The back-end of the current runtime (silent until one is set).
  static std::shared_ptr<AudioBackend> Backend();
  // Sets the current runtime's back-end; null sets a silent one. It goes with the runtime.
  static void SetBackend(std::shared_ptr<AudioBackend> backend);

  // Plays a clip once at a world point, outside any source: no source's volume, pitch or
  // mute applies to it.
  static VoiceId PlayAt(const ClipAsset& clip, Vec3 world_position, float volume = 1);

  // The volume of all output (0..1, clamped), kept for the current runtime and handed to
  // its back-end, also to one set later.
  static void SetMasterVolume(float volume);
  static float MasterVolume();
};

}  // namespace velmora
