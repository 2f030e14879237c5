/*
 * Drains a sprite's fill from full to empty through a repeating call made by name, with the
 * pending call itself serving as the running state. StartCountDown sets the loss per step,
 * CountDown applies it, and StopTimeToThink cancels the call and hides the sprite.
 */
#include "session/turn_ring.h"

#include <algorithm>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/sprite.h"

namespace velmora {

namespace {
constexpr const char* kCountDown = "CountDown";
}

void TurnRing::StartCountDown(int thinkSeconds) {
  CancelCall(kCountDown);
  Sprite* ring = imgTime.Get();
  if (ring != nullptr) ring->Object().SetActive(true);
  if (thinkSeconds <= 0) {
    if (ring != nullptr) ring->SetFillAmount(0);
    return;
  }
  if (ring != nullptr) ring->SetFillAmount(1);
  // For 20 seconds this is 0.02 / 20 = 0.001 a step, so 1000 steps; the return above keeps 0 out
  // of the division.
  drain_ = static_cast<float>(kPeriod / thinkSeconds);
  CallRepeating(kCountDown, kFirstStep, kPeriod);
}

void TurnRing::StopTimeToThink() {
  CancelCall(kCountDown);
  if (Sprite* ring = imgTime.Get()) ring->Object().SetActive(false);
}

void TurnRing::CountDown() {
  Sprite* ring = imgTime.Get();
  if (ring == nullptr) return;
  ring->SetFillAmount(std::max(0.f, ring->fill_amount() - drain_));
}

// Stays true on an empty ring, since CountDown never cancels its own call.
bool TurnRing::IsRunning() const { return IsCallPending(kCountDown); }

const MethodTable* TurnRing::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("CountDown", &TurnRing::CountDown);
  return &table;
}

}  // namespace velmora
