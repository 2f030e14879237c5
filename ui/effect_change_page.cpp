/*
 * Slides a page by stepping the x of its pivot inside one shared coroutine. The four public
 * methods only choose start, direction, limit and ending: pages coming in stop at 0.5 and settle,
 * pages going out run a full unit away and are destroyed. The routine ends early once the page is
 * gone.
 */
#include "ui/effect_change_page.h"

#include <fmt/format.h>

#include <string>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

constexpr float kStep = 0.05f;
constexpr double kStepSeconds = 0.005;

std::string Describe(Vec2 pivot) { return fmt::format("({}, {})", pivot.x, pivot.y); }

enum class PageEnd { Settle, Destroy };

// Steps the pivot x from `start` by `step` while it has not passed `limit` (strictly, in
// single precision), then settles at the middle or destroys the page.
Routine Slide(Handle<canvas::RectArea> target, float start, float step, float limit, PageEnd end, bool logged) {
  if (!target) co_return;
  float x = start;
  target->SetPivot({x, 0.5f});
  if (logged) Log::Debug("pivot " + Describe(target->PivotPoint()));
  // The comparison follows the sign of the step. From -0.5 to 0.5 is about 20 steps of 0.05, but
  // rounding in the running sum may leave x just short of the limit and add one more.
  while (step > 0 ? x < limit : x > limit) {
    x += step;
    target->SetPivot({x, 0.5f});
    if (logged) Log::Debug(fmt::format("plus {}", x));
    co_await Seconds(kStepSeconds);
    if (!target) co_return;
  }
  if (end == PageEnd::Destroy) {
    target->GetRuntime().Destroy(&target->Object());
    co_return;
  }
  // Replaces the summed x, which may be slightly off or past the middle, with exactly 0.5.
  target->SetPivot({0.5f, 0.5f});
  if (logged) Log::Debug("destinat pivot " + Describe(target->PivotPoint()));
}

}  // namespace

Routine EffectChangePage::FromRight(canvas::RectArea* rect) {
  return Slide(Handle<canvas::RectArea>(rect), -0.5f, kStep, 0.5f, PageEnd::Settle, true);
}

Routine EffectChangePage::FromLeft(canvas::RectArea* rect) {
  return Slide(Handle<canvas::RectArea>(rect), 1.5f, -kStep, 0.5f, PageEnd::Settle, false);
}

Routine EffectChangePage::ToLeft(canvas::RectArea* rect) {
  return Slide(Handle<canvas::RectArea>(rect), 0.5f, kStep, 1.5f, PageEnd::Destroy, false);
}

Routine EffectChangePage::ToRight(canvas::RectArea* rect) {
  return Slide(Handle<canvas::RectArea>(rect), 0.5f, -kStep, -0.5f, PageEnd::Destroy, false);
}

}  // namespace velmora
