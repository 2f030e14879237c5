/*
 * Plays clips on SDL_mixer channels and hands out voice ids that outlive the sound. Starting a
 * voice loads its clip through a cache, picks a free channel and records the voice's id as that
 * channel's holder. Channels get reused, so a voice counts as live only while its channel still
 * names it and is still playing; later calls check this first and ignore ids that fail. Clips stay
 * cached until destruction, because voices point into them.
 */
#include "platform/sdl_audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef VELMORA_QUIET_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
// The number of voices heard at once; with all of them busy, a further voice gets an id but does
// not play.
constexpr int kVoiceChannels = 32;
constexpr const char* kClipExtensions[] = {".ogg", ".wav", ".mp3", ".flac"};

#ifdef VELMORA_QUIET_ALSA
// ALSA prints a screenful when the machine has no sound card; SDL's error says it in one line.
void IgnoreAlsaDiagnostic(const char*, int, const char*, int, const char*, ...) {}
#endif

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::shared_ptr<AudioBackend> SdlAudioBackend::Open(std::filesystem::path clip_root) {
  auto silent = [](const std::string& why) {
    Log::Info("audio: " + why + "; playing silently");
    return std::make_shared<SilentAudioBackend>();
  };
#ifdef VELMORA_QUIET_ALSA
  snd_lib_error_set_handler(IgnoreAlsaDiagnostic);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(std::string("no audio (") + SDL_GetError() + ")");
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    // The text is copied before the subsystem shuts down, which could replace the error message.
    std::string why = std::string("no audio device (") + Mix_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  // The device may open with other values than those requested, and seeking needs the real ones.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kVoiceChannels);
  Log::Info("audio: " + std::to_string(frequency) + " Hz, clips from " + clip_root.string());
  // For 16-bit stereo this is 2 * (16 / 8) = 4 bytes.
  const int frame_bytes = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
  return std::shared_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(clip_root), frequency, frame_bytes));
}

// Zero marks a channel that no voice has used yet, which works because ids start at 1.
SdlAudioBackend::SdlAudioBackend(std::filesystem::path clip_root, int frequency, int frame_bytes)
    : clip_root_(std::move(clip_root)),
      frequency_(frequency),
      frame_bytes_(frame_bytes),
      channel_voice_(kVoiceChannels, 0) {}

// The order matters: playback stops first, then the tails go before the clips whose samples they
// point into, and the mixer closes after all chunks are freed.
SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  voices_.clear();
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::filesystem::path> SdlAudioBackend::ClipFile(const std::filesystem::path& root,
                                                               const std::string& clip_path) {
  const std::filesystem::path relative(clip_path);
  if (clip_path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  std::error_code ec;
  auto file = [&](const std::filesystem::path& p) { return std::filesystem::is_regular_file(p, ec); };
  const std::filesystem::path base = root / relative;
  for (const char* extension : kClipExtensions) {
    std::filesystem::path candidate = base;
    // Appends instead of replacing, so "Sounds/deal.wav" is first tried as "Sounds/deal.wav.ogg";
    // the path as written is the last choice.
    candidate += extension;
    if (file(candidate)) return candidate;
  }
  if (relative.has_extension() && file(base)) return base;
  return std::nullopt;
}

Mix_Chunk* SdlAudioBackend::Load(const std::string& clip_path) {
  // The empty entry goes in before the lookup, so a clip that is missing or unreadable is tried
  // once and warned about at most once.
  auto [at, added] = clips_.try_emplace(clip_path);
  if (!added) return at->second.get();
  if (std::optional<std::filesystem::path> file = ClipFile(clip_root_, clip_path)) {
    at->second.reset(Mix_LoadWAV(file->c_str()));
    if (!at->second) Log::Warning("audio: cannot read " + file->string() + ": " + Mix_GetError());
  }
  return at->second.get();
}

void SdlAudioBackend::Prune() {
  std::erase_if(voices_, [this](const auto& entry) {
    const Voice& v = entry.second;
    // Both tests are needed: a reused channel is playing, but for another voice.
    return channel_voice_[v.channel] != entry.first || Mix_Playing(v.channel) == 0;
  });
}

// Drops a voice that has ended as a side effect. The pointer is good until that voice's entry is
// erased.
SdlAudioBackend::Voice* SdlAudioBackend::Live(VoiceId voice) {
  auto at = voices_.find(voice.value);
  if (at == voices_.end()) return nullptr;
  const int channel = at->second.channel;
  if (channel_voice_[channel] != voice.value || Mix_Playing(channel) == 0) {
    voices_.erase(at);
    return nullptr;
  }
  return &at->second;
}

const SdlAudioBackend::Voice* SdlAudioBackend::Live(VoiceId voice) const {
  auto at = voices_.find(voice.value);
  if (at == voices_.end()) return nullptr;
  const int channel = at->second.channel;
  return channel_voice_[channel] == voice.value && Mix_Playing(channel) != 0 ? &at->second : nullptr;
}

bool SdlAudioBackend::PlayFrom(uint64_t id, Voice& voice, double position) {
  Mix_Chunk* chunk = voice.clip;
  Chunk tail;
  // Rounds down to a whole frame so the channels stay aligned: 0.5 s at 44100 Hz with 4-byte
  // frames is 22050 * 4 = 88200 bytes. Negative positions become 0.
  const Uint32 offset = static_cast<Uint32>(std::max(0.0, std::floor(position * frequency_))) * frame_bytes_;
  if (offset > 0) {
    // A clip sought to its end, or past it, has nothing left to play.
    if (offset >= voice.clip->alen) return false;
    // The new chunk borrows the clip's samples without copying them, so the clip must outlive it.
    tail.reset(Mix_QuickLoad_RAW(voice.clip->abuf + offset, voice.clip->alen - offset));
    if (!tail) return false;
    chunk = tail.get();
  }
  // A new voice has channel -1, which asks for any free one; a seeking voice restarts on the
  // channel it already holds.
  const int channel = Mix_PlayChannel(voice.channel, chunk, voice.settings.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channel_voice_.size())) return false;
  // The previous view goes only now: freeing a chunk halts the channels playing it.
  voice.tail = std::move(tail);
  voice.channel = channel;
  channel_voice_[channel] = id;
  // Volume belongs to the channel, so without this the voice would inherit the level of the
  // channel's previous user.
  ApplyVolume(voice);
  return true;
}

void SdlAudioBackend::ApplyVolume(const Voice& voice) const {
  Mix_Volume(voice.channel, voice.settings.muted ? 0 : MixVolume(voice.settings.volume));
}

// Returns a fresh id even when nothing can be played; only a voice that really started is stored.
VoiceId SdlAudioBackend::Start(const PlayRequest& request) {
  const VoiceId id{next_++};
  Prune();
  Mix_Chunk* clip = Load(request.clip.path);
  if (clip == nullptr) return id;
  Voice voice;
  voice.clip = clip;
  voice.settings = request.settings;
  if (PlayFrom(id.value, voice, request.start_position)) voices_.emplace(id.value, std::move(voice));
  return id;
}

void SdlAudioBackend::Stop(VoiceId id) {
  if (Voice* voice = Live(id)) {
    // Halted before the erase, which may free the tail the channel is playing.
    Mix_HaltChannel(voice->channel);
    voices_.erase(id.value);
  }
}

void SdlAudioBackend::Change(VoiceId id, const VoiceSettings& settings) {
  if (Voice* voice = Live(id)) {
    voice->settings = settings;
    ApplyVolume(*voice);
  }
}

void SdlAudioBackend::Seek(VoiceId id, double position) {
  Voice* voice = Live(id);
  if (voice == nullptr) return;
  // A refused seek leaves the old playback running, so it is stopped here; seeking past the end
  // thus ends the voice.
  if (!PlayFrom(id.value, *voice, position)) Stop(id);
}

void SdlAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

bool SdlAudioBackend::IsAudible(VoiceId voice) const { return Live(voice) != nullptr; }

}  // namespace velmora
