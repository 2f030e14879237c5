#pragma once
// SpriteAnimation: frame-by-frame animation of the Sprite on its object. Each named state
// is a list of sprite names shown `frame_duration` seconds apart (game time); a looping
// state starts over, another one stops on its last frame and then calls the end targets
// (with the state's name) and handler. A long frame skips ahead by as many frames as have
// elapsed.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"

namespace velmora {

class Sprite;

struct SpriteAnimationState {
  std::string name;
  std::vector<std::string> frames;  // sprite names, in the sprite's atlas
  double frame_duration = 0.1;
  bool loop = true;
};

class SpriteAnimation : public Component {
 public:
  void AddState(SpriteAnimationState state);
  bool HasState(const std::string& name) const;
  // Starts the state from its first frame (again, if it is playing); false when unknown.
  bool Play(const std::string& name);
  // Stops on the frame shown; no end call.
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  const std::string& current_state() const { return current_; }
  size_t current_frame() const { return frame_; }
  // The sprite name shown now; empty when nothing has played.
  std::string CurrentSprite() const;
  // With pixel-perfect on, each frame also takes its sprite's own size.
  void SetPixelPerfect(bool on) { pixel_perfect_ = on; }

  CallTargets& end_targets() { return end_targets_; }
  void SetOnEnd(std::function<void(const std::string&)> handler) { on_end_ = std::move(handler); }

  const MethodTable* Methods() const override;

 protected:
  void OnFrame() override;

 private:
  const SpriteAnimationState* Find(const std::string& name) const;
  void ShowFrame();
  void PlayByName(std::string name) { Play(name); }

  std::vector<SpriteAnimationState> states_;
  std::string current_;
  size_t frame_ = 0;
  double elapsed_ = 0;
  bool playing_ = false;
  bool pixel_perfect_ = false;
  CallTargets end_targets_;
  std::function<void(const std::string&)> on_end_;
};

}  // namespace velmora
