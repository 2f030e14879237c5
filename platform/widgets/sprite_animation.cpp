/*
 * Steps through named lists of sprite names on game time and writes the current name to the Sprite
 * on the same object. Play picks a state and shows its first frame; OnFrame then adds up time,
 * spends it in whole steps and redraws at most once. The current state is held by name and looked
 * up again on use, since AddState may move the stored states.
 */
#include "platform/widgets/sprite_animation.h"

#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"

namespace velmora {

const MethodTable* SpriteAnimation::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("Play", &SpriteAnimation::PlayByName)
                                       .Add("Stop", &SpriteAnimation::Stop);
  return &table;
}

void SpriteAnimation::AddState(SpriteAnimationState state) {
  for (auto& s : states_) {
    if (s.name == state.name) {
      s = std::move(state);
      return;
    }
  }
  states_.push_back(std::move(state));
}

const SpriteAnimationState* SpriteAnimation::Find(const std::string& name) const {
  for (const auto& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool SpriteAnimation::HasState(const std::string& name) const { return Find(name) != nullptr; }

bool SpriteAnimation::Play(const std::string& name) {
  const SpriteAnimationState* s = Find(name);
  if (s == nullptr || s->frames.empty()) {
    Log::Warning("sprite animation on '" + Object().Name() + "' has no state '" + name + "'");
    return false;
  }
  current_ = name;
  frame_ = 0;
  elapsed_ = 0;
  playing_ = true;
  ShowFrame();
  return true;
}

std::string SpriteAnimation::CurrentSprite() const {
  const SpriteAnimationState* s = Find(current_);
  // Covers a frame index left past the end when AddState replaces the current state with a shorter
  // one.
  if (s == nullptr || frame_ >= s->frames.size()) return "";
  return s->frames[frame_];
}

void SpriteAnimation::ShowFrame() {
  Sprite* sprite = GetComponent<Sprite>();
  if (sprite == nullptr) return;
  sprite->SetSpriteName(CurrentSprite());
  if (pixel_perfect_) sprite->MakePixelPerfect();
}

void SpriteAnimation::OnFrame() {
  if (!playing_) return;
  const SpriteAnimationState* s = Find(current_);
  if (s == nullptr) {
    playing_ = false;
    return;
  }
  elapsed_ += Time::Delta();
  // A state with no duration steps one frame per frame.
  double step = s->frame_duration > 0 ? s->frame_duration : 0;
  size_t last = s->frames.size() - 1;
  if (s->loop && step > 0) {
    // Whole turns of a loop change nothing; dropping them bounds the walk on a long frame.
    double turn = step * static_cast<double>(s->frames.size());
    // One full turn is kept on top of the remainder. With two frames of 0.25 s, 1000.25 s becomes
    // 0.25 + 0.5 = 0.75 s: three steps, ending on the same frame as all 4001.
    if (elapsed_ >= 2 * turn) elapsed_ = std::fmod(elapsed_, turn) + turn;
  }
  bool moved = false;
  // The 1e-9 absorbs rounding in summed frame times, which could otherwise delay a step by a
  // frame.
  while (playing_ && (step == 0 ? !moved : elapsed_ + 1e-9 >= step)) {
    elapsed_ -= step;
    moved = true;
    if (frame_ < last) {
      ++frame_;
    } else if (s->loop) {
      frame_ = 0;
    } else {
      playing_ = false;
    }
  }
  if (moved) ShowFrame();
  if (playing_ || !moved) return;
  // Copied because a target may call Play and change current_, while the handler must still get
  // the state that ended.
  std::string ended = current_;
  end_targets_.Fire(ended);
  if (on_end_) {
    auto handler = on_end_;
    handler(ended);
  }
}

}  // namespace velmora
