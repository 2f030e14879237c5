/*
 * Looks up the base address on each call, so a changed setting applies to the next link, and gives
 * the time in whole seconds.
 */
#include "web/api_linked.h"

#include <chrono>

#include "platform/runtime/clock.h"
#include "platform/runtime/settings.h"

namespace velmora {

std::string APILinked::Linksv() { return CurrentSettings().Get("web.base_url"); }

std::string APILinked::GetTimesTamp() {
  auto since_epoch = Time::NowUtc().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count());
}

}  // namespace velmora
