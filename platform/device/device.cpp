/*
 * Checks links against a short list of schemes and keeps the device state shared by the back-ends:
 * quit flag, frame rate and quality level. The setters that take a number or a name leave the old
 * value in place when the new one is not acceptable.
 */
#include "platform/device/device.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

// Inclusive: 32768 bytes pass, 32769 do not.
constexpr size_t kMaxUrlLength = 32 * 1024;

// Only the text is folded to lower case, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
         });
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  // No blanks or control bytes anywhere: links are passed on percent-encoded.
  for (unsigned char c : url) {
    // The byte is unsigned so that values from 0x80 up are not negative and do not fall under the
    // 0x20 bound.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  struct Scheme {
    std::string_view prefix;
    bool needs_host;
  };
  static constexpr Scheme kSchemes[] = {
      {"http://", true}, {"https://", true}, {"mailto:", false}, {"sms:", false}};
  for (const Scheme& scheme : kSchemes) {
    if (!StartsWithNoCase(url, scheme.prefix)) continue;
    std::string_view rest = url.substr(scheme.prefix.size());
    if (rest.empty()) return false;
    return !scheme.needs_host || (rest.front() != '/' && rest.front() != '?' && rest.front() != '#');
  }
  return false;
}

void Device::RequestQuit() {
  // Set before the handler runs, so the handler already sees QuitRequested() as true.
  quit_requested_ = true;
  if (quit_handler_) quit_handler_();
}

void Device::SetFramesPerSecond(int frames_per_second) {
  if (frames_per_second <= 0) {
    Log::Warning("device: frame rate " + std::to_string(frames_per_second) + " ignored");
    return;
  }
  frames_per_second_ = frames_per_second;
}

bool Device::ChooseQuality(int index) {
  // QualityName indexes the table without a check and relies on this range.
  if (index < 0 || index >= static_cast<int>(kQualityNames.size())) return false;
  quality_index_ = index;
  return true;
}

bool Device::ChooseQuality(std::string_view name) {
  auto it = std::find(kQualityNames.begin(), kQualityNames.end(), name);
  if (it == kQualityNames.end()) return false;
  quality_index_ = static_cast<int>(it - kQualityNames.begin());
  return true;
}

}  // namespace velmora
