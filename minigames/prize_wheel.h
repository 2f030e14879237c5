#pragma once
// PrizeWheel: the lobby's lucky wheel. The web service decides every spin: StartRound asks
// it (Spining of ReqAPI) while "StartRoll" polls for the answer; the wheel then turns to
// a random point inside the named segment's slice, away from its edges, and lands there.
// The answer carries the player's coins and turns left, which the panel (QuaysoContent)
// shows once the reward is collected. Money is the service's: nothing is deducted here.
//
// Angles: a slice's place is measured in the direction the wheel turns, the first slice
// centred on 0, so turning the wheel by a slice's place brings it under the pointer; the
// prizes and pegs are laid out at the negative of their place. Pegs sit on the slice
// borders; while one passes under the pointer it pushes the pointer aside (up to
// mSelectorMaxAngle over mWheelMaxAngleForKnot of the wheel's turn) and the pointer
// swings back elastically once it is free. The spin is driven frame by frame from
// OnFrame, so it pauses with the panel and goes on when the panel is shown again.

#include <functional>
#include <vector>

#include "minigames/mini_game.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class PrizeWheel;
class QuaysoContent;
class SceneObject;

class PrizeWheel_Reward : public MiniGame_Reward {
 public:
  Handle<SceneObject> _Content;  // turns to the slice's centre; kept upright unless _RotateContent
  bool _RotateContent = true;
  Handle<SceneObject> _Separator;
  std::function<void(float)> _OnBackgroundSetFillAmount;

  // Places the prize on the slice starting at `angle` (wheel-turn direction).
  void ApplyLayout(float angle, float sliceSize, const PrizeWheel& wheel);
  // Puts a rectangle's pivot at its centre, keeping its size and place, so it turns about
  // itself.
  static void CollapseTransform(SceneObject* rectangle);
  void SpinningUpdate();
  // A wheel's prize stays where it is drawn.
  void Show(SceneObject*) override {}
  void Hide() override {}
};

enum class eSelectorDirection { Up = 0, Left = 1, Down = 2, Right = 3 };

class PrizeWheel : public MiniGame {
 public:
  Handle<SceneObject> _Selector;  // the pointer; its widget's height is its length
  eSelectorDirection _SelectorDirection = eSelectorDirection::Up;
  bool _AnchorSelectorToCenter = false;
  float _SelectorElasticDuration = 1.0f;
  float _SelectorElasticAmplitud = 0;
  float _SelectorElasticPeriod = 0;
  Handle<SceneObject> _Wheel;  // turns about z
  float _Elements_Spread = 0;
  float _Elements_Offset = 0;
  bool _Elements_EqualDistribution = false;
  Handle<SceneObject> _Knots;  // parent of the pegs (on the wheel); a peg's widget width is its size
  float _KnotsOffset = 0;
  std::vector<ClipAsset> _Sounds_KnotCollision;
  float _Sound_KnotCollision_MinVolume = 0.2f;
  float _Sound_KnotCollision_MaxVolume = 1.0f;
  std::function<void(const ClipAsset&, float)> _PlayKnotSound;
  bool _CenterOnElement = false;
  bool _RotateSelector = false;
  float _Rotation_MinCycles = 2;
  float _Rotation_MaxCycles = 4;
  float _Rotation_MinTime = 3;
  float _Rotation_MaxTime = 4;
  float _SpeedUpTime = 0.2f;
  float _Friction = 5;
  std::function<void()> _OnStartSpinning;
  // Raised with the landed segment (the hub's QuaysoCompeleted).
  std::function<void(int)> _OnFinishSpinning;
  float _TimeCollectReward = 0;  // negative: the prize is not collected
  float _TimeNewRound = 0;       // negative: no next round is offered
  std::vector<Handle<SceneObject>> mKnots;
  bool mIsPlaying = false;
  float mSelectorMaxAngle = 0;
  float mWheelMaxAngleForKnot = 0;
  double mSelectorElasticStartTime = 0;
  float mSelectorElasticStartAngle = 0;
  int mForceReward = -1;
  Handle<QuaysoContent> QuaysoPanel;

  void StartSpinning() { StartSpinning(-1); }
  void StartSpinning(int forceReward);
  void StartRound() override;
  void ControlHere();
  void StartRoll();
  // The landing angle for segment `index` (-1: a free choice by `draw` in [0, 1)); `inner`
  // in [0, 1] places it inside the slice, 0.2 + 0.6 × inner of the free part. `index`
  // becomes the chosen segment.
  float GetRandomElement(int& index, float draw, float inner) const;
  void DoPlay(int index, float angle);
  // Sets the wheel (or pointer) to its angle at time `now` of a turn; true once complete.
  bool UpdateRotation(float initialAngle, float totalRotation, double initialTime, float totalTime,
                      float speedUpTime);
  // Moves the pointer for the wheel's present angle. `currentKnot` is the peg pushing it
  // (-1: none); no clicks while turning back.
  void UpdateSelector(int& currentKnot, bool rotateBack);
  // The elastic-out curve from a to b at t in [0, 1]; an amplitude below |b − a| and a
  // period of 0 take the usual 1 × |b − a| and 0.3.
  static float GetElasticOut(float t, float a, float b, float amplitude, float period);
  // Eased progress of a turn at time fraction t.
  static float Eased(float t, float speedUp, float friction);
  void ApplyLayout() override;
  void ApplyLayout_Knots(float startAngle);
  void GetSelectorAngles();
  void StopPlay() {}
  void CollectReward();
  void NewRound();

  // The slice of prize i in degrees.
  float SliceOf(size_t i) const;
  // The wheel's turn as the pointer reads it (its place under the pointer).
  float CurrentTurn() const;
  // The pointer's push (degrees past its rest direction).
  float SelectorDeflection() const { return deflection_; }
  // The peg borders, in the wheel-turn direction.
  const std::vector<float>& KnotAngles() const { return knotAngles_; }

  const MethodTable* Methods() const override;

 protected:
  void OnFrame() override;

 private:
  enum class Phase { Idle, Turning, TurningBack };
  void SetControls(bool on);
  void Failed(const std::string& message);
  float SelectorRestAngle() const;
  float TotalProbability() const;
  void SetTurn(float angle);
  void Finish();

  Phase phase_ = Phase::Idle;
  int playIndex_ = -1;
  int currentKnot_ = -1;
  float startAngle_ = 0;
  float turn_ = 0;
  double startTime_ = 0;
  float duration_ = 0;
  float speedUp_ = 0;
  float turnNow_ = 0;
  float lastTurn_ = 0;   // the turn at the previous pointer update
  float deflection_ = 0;
  bool elastic_ = false;  // the pointer is swinging back
  std::vector<float> knotAngles_;
};

}  // namespace velmora
