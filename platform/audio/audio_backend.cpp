/*
 * Keeps a back-end and a master volume for each runtime and looks them up through the current
 * runtime on every call. Without a runtime the setters do nothing, while the getters fall back to
 * a shared silent back-end and full volume.
 */
#include "platform/audio/audio_backend.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

// The back-end of one runtime; a later runtime starts silent.
struct AudioState {
  std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
  float master_volume = 1;
};

AudioState* StateOf(Runtime* rt) {
  if (rt == nullptr) return nullptr;
  return &rt->Service<AudioState>([] { return new AudioState(); });
}

}  // namespace

std::shared_ptr<AudioBackend> Audio::Backend() {
  if (AudioState* s = StateOf(Runtime::CurrentOrNull())) return s->backend;
  static const auto silent = std::make_shared<SilentAudioBackend>();
  return silent;
}

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
  AudioState* s = StateOf(Runtime::CurrentOrNull());
  if (s == nullptr) return;
  s->backend = backend != nullptr ? std::move(backend) : std::make_shared<SilentAudioBackend>();
  // A new back-end has not heard the stored volume: after SetMasterVolume(0.3), one set later must
  // still be told 0.3.
  s->backend->SetMasterVolume(s->master_volume);
}

void Audio::SetMasterVolume(float volume) {
  AudioState* s = StateOf(Runtime::CurrentOrNull());
  if (s == nullptr) return;
  s->master_volume = std::clamp(volume, 0.0f, 1.0f);
  s->backend->SetMasterVolume(s->master_volume);
}

float Audio::MasterVolume() {
  AudioState* s = StateOf(Runtime::CurrentOrNull());
  return s != nullptr ? s->master_volume : 1.0f;
}

VoiceId Audio::PlayAt(const ClipAsset& clip, Vec3 world_position, float volume) {
  PlayRequest request;
  request.clip = clip;
  // Only the clip's own volume goes in here, so 1.4 becomes 1; the master volume is left to the
  // back-end.
  request.settings.volume = std::clamp(volume, 0.0f, 1.0f);
  request.position = world_position;
  return Backend()->Start(request);
}

}  // namespace velmora
