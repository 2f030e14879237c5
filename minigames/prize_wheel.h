#pragma once
// PrizeWheel: the lobby's lucky wheel. The web service decides every spin: StartRound asks
// it (Spining of ReqAPI) while "StartRoll" polls for the answer; the wheel then turns to
// a random point inside the named segment's slice, away from its edges, and lands there.
// The answer carries the player's coins and turns left, which the panel (QuaysoContent)
// shows once the reward is collected. Money is the service's: nothing is deducted here.

#include <functional>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class QuaysoContent;
class SceneObject;

class PrizeWheel : public Component {
 public:
  Handle<SceneObject> _Wheel;  // turns about z
  std::vector<float> rewardProbabilities;  // one per segment, in the service's order 1..n
  bool _Elements_EqualDistribution = false;
  float _Elements_Spread = 0;
  bool _CenterOnElement = false;
  float _Rotation_MinCycles = 2;
  float _Rotation_MaxCycles = 4;
  float _Rotation_MinTime = 3;
  float _Rotation_MaxTime = 4;
  float _SpeedUpTime = 0.2f;
  float _Friction = 5;
  float _TimeCollectReward = 0;
  float mWheelMaxAngleForKnot = 0;  // no pegs on this wheel
  int mForceReward = -1;
  bool mIsPlaying = false;
  Handle<QuaysoContent> QuaysoPanel;
  // Raised with the landed segment (the hub's QuaysoCompeleted).
  std::function<void(int)> _OnFinishSpinning;

  // The landing angle for segment `index` (-1: a free choice by `draw` in [0, 1)); `inner`
  // in [0, 1] places it inside the slice's inner 60 % (0.2 + 0.6 × inner of the slice).
  // `index` becomes the chosen segment.
  float GetRandomElement(int& index, float draw, float inner) const;
  // Eased progress of a turn at time fraction t.
  static float Eased(float t, float speedUp, float friction);

  void StartRound();
  void ControlHere();
  void StartRoll();
  void DoPlay(int index, float angle);
  void CollectReward();

  const MethodTable* Methods() const override;

 protected:
  void OnFrame() override;

 private:
  void SetControls(bool on);
  void Failed(const std::string& message);
  float SliceOf(size_t i, float total) const;

  int playIndex_ = -1;
  float startAngle_ = 0;
  float turn_ = 0;
  double startTime_ = 0;
  float duration_ = 0;
};

}  // namespace velmora
