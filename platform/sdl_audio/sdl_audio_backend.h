#pragma once
// Plays clips through SDL_mixer. A clip "Sounds/audioClick" is the file Sounds/audioClick
// with one of the extensions .ogg, .wav, .mp3 or .flac (tried in that order) below the clip
// root; a clip without a file plays silently (its voice still gets an id, as on the silent
// back-end, and the sources keep its timing). Files are read once and kept.
//
// SDL_mixer cannot change the playback speed, so pitch is not heard; a change of `loop`
// takes effect the next time the voice starts or seeks. Everything runs on the main thread.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace velmora {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the audio device; without one (or without SDL's audio) the silent back-end,
  // with one log line saying why.
  static std::shared_ptr<AudioBackend> Open(std::filesystem::path clip_root);

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId Start(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Seek(VoiceId voice, double position) override;
  void SetMasterVolume(float volume) override;

  // Whether the voice is heard now (false for a silent one and one that ended).
  bool IsAudible(VoiceId voice) const;

  // The file of a clip path below the root: none when it has no file, or when the path is
  // absolute or climbs out of the root (bundles may come from a download).
  static std::optional<std::filesystem::path> ClipFile(const std::filesystem::path& root, const std::string& clip_path);

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  struct Voice {
    int channel = -1;
    Mix_Chunk* clip = nullptr;  // owned by the cache
    Chunk tail;                 // a view of the clip from a start position past 0
    VoiceSettings settings;
  };

  SdlAudioBackend(std::filesystem::path clip_root, int frequency, int frame_bytes);
  Mix_Chunk* Load(const std::string& clip_path);
  Voice* Live(VoiceId voice);
  const Voice* Live(VoiceId voice) const;
  // Plays the voice's clip from `position` seconds on its channel (any free one when it
  // has none); false when no channel is free.
  bool PlayFrom(uint64_t id, Voice& voice, double position);
  void ApplyVolume(const Voice& voice) const;
  void Prune();

  std::filesystem::path clip_root_;
  int frequency_;
  int frame_bytes_;  // bytes of one sample frame over all channels
  std::map<std::string, Chunk> clips_;  // null: the clip has no file
  std::map<uint64_t, Voice> voices_;    // voices that may still be heard
  std::vector<uint64_t> channel_voice_;  // the voice each channel plays last
  uint64_t next_ = 1;
};

}  // namespace velmora
