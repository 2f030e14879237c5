/*
 * Animates the waiting banner with one routine named "Cycle": StartAudience shows the object and
 * restarts the routine, which writes a text at each step until isStart is cleared or the component
 * is gone.
 */
#include "session/audience.h"

#include "platform/canvas/text.h"
#include "platform/runtime/scene_object.h"

namespace velmora {

const MethodTable* Audience::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("StartAudience", &Audience::StartAudience);
  return &table;
}

void Audience::StartAudience() {
  Object().SetActive(true);
  // Ends a loop left from an earlier start; two loops would both advance count.
  StopRoutine("Cycle");
  StartRoutine(Cycle(Handle<Audience>(this)), "Cycle");
}

Routine Audience::Cycle(Handle<Audience> self) {
  static const char* const kTexts[] = {"Bàn đang chơi vui lòng đợi!", "Bàn đang chơi vui lòng đợi!.",
                                       "Bàn đang chơi vui lòng đợi!..", "Bàn đang chơi vui lòng đợi!..."};
  if (Audience* banner = self.Get()) {
    banner->isStart = true;
    banner->count = 0;
  }
  // Resolved afresh after each wait, since the banner may be destroyed in between.
  while (Audience* banner = self.Get()) {
    if (!banner->isStart) {
      banner->Object().SetActive(false);
      co_return;
    }
    banner->count %= 5;
    // Step 4 keeps the three dots of step 3.
    if (banner->count < 4) {
      if (canvas::Text* text = banner->txtNotify.Get()) text->SetContent(kTexts[banner->count]);
    }
    banner->count += 1;
    co_await Seconds(kStepSeconds);
  }
}

}  // namespace velmora
