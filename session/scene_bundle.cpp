/*
 * Turns a manifest's text into a SceneBundle, or into a Failure that tells the first rule broken.
 * The size is checked before any splitting; then the text is cut into lines, and the header, name
 * and version are read from fixed positions before the scenes. The lines are views into the
 * caller's text, and accepted names are copied into the bundle, so the result does not depend on
 * that text afterwards.
 */
#include "session/scene_bundle.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr std::string_view kHeader = "velmora-bundle 1";

bool IsNameChar(char c, bool allow_upper) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         (allow_upper && c >= 'A' && c <= 'Z');
}

bool IsName(std::string_view text, bool allow_upper) {
  return !text.empty() && text.size() <= SceneBundle::kMaxNameLength &&
         std::all_of(text.begin(), text.end(), [&](char c) { return IsNameChar(c, allow_upper); });
}

// A decimal version: digits only, no sign, no leading zero, within int.
bool ParseVersion(std::string_view text, int& out) {
  // Ten digits is the length of 2147483647, so the loop reaches at most 9999999999, which fits
  // long long, and the int limit can be checked after it. "0" alone passes.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 0x7fffffff) return false;
  out = static_cast<int>(value);
  return true;
}

// Splits "key value" at its one blank.
bool SplitLine(std::string_view line, std::string_view key, std::string_view& value) {
  // The size test demands at least one character after the blank and keeps line[key.size()] in
  // range. A second blank stays in the value, where the name and version checks refuse it.
  if (line.size() <= key.size() + 1 || line.substr(0, key.size()) != key || line[key.size()] != ' ') {
    return false;
  }
  value = line.substr(key.size() + 1);
  return true;
}

}  // namespace

Expected<SceneBundle> SceneBundle::Parse(std::string_view text) {
  if (text.size() > kMaxBytes) return Failure{"manifest larger than " + std::to_string(kMaxBytes) + " bytes"};
  // Just one line end is dropped: a second one leaves an empty last line, which fails as a scene.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::vector<std::string_view> lines;
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Header, name, version and one scene make four lines; this also keeps the fixed indexes below
  // in range.
  if (lines.size() < 4) return Failure{"manifest too short"};
  if (lines[0] != kHeader) return Failure{"not a scene bundle manifest"};

  SceneBundle bundle;
  std::string_view value;
  if (!SplitLine(lines[1], "name", value) || !IsName(value, false)) return Failure{"line 2: bad name"};
  bundle.name = value;
  if (!SplitLine(lines[2], "version", value) || !ParseVersion(value, bundle.version)) {
    return Failure{"line 3: bad version"};
  }
  if (lines.size() - 3 > kMaxScenes) return Failure{"more than " + std::to_string(kMaxScenes) + " scenes"};
  for (size_t i = 3; i < lines.size(); ++i) {
    std::string where = "line " + std::to_string(i + 1);
    if (!SplitLine(lines[i], "scene", value) || !IsName(value, true)) return Failure{where + ": bad scene"};
    if (std::find(bundle.scenes.begin(), bundle.scenes.end(), value) != bundle.scenes.end()) {
      return Failure{where + ": scene " + std::string(value) + " named twice"};
    }
    bundle.scenes.emplace_back(value);
  }
  return bundle;
}

}  // namespace velmora
