#include "platform/audio/audio_backend.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

// The back-end of one runtime. A no-op frame hook owns it, so it is dropped with the
// runtime, and a later runtime (perhaps at the same address) starts silent.
struct AudioState {
  const Runtime* runtime = nullptr;
  std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudioBackend>();
};

std::weak_ptr<AudioState> g_state;

AudioState* StateOf(Runtime* rt) {
  if (rt == nullptr) return nullptr;
  std::shared_ptr<AudioState> state = g_state.lock();
  if (state == nullptr || state->runtime != rt) {
    state = std::make_shared<AudioState>();
    state->runtime = rt;
    rt->AddFrameHook(FramePhase::Early, [state] {});
    g_state = state;
  }
  return state.get();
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
}

VoiceId Audio::PlayAt(const ClipAsset& clip, Vec3 world_position, float volume) {
  PlayRequest request;
  request.clip = clip;
  request.settings.volume = std::clamp(volume, 0.0f, 1.0f);
  request.position = world_position;
  return Backend()->Start(request);
}

}  // namespace velmora
