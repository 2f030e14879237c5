#pragma once
// SceneBundle: a scene bundle's manifest: its name, its version and the names of the
// compiled-in scenes it makes available. A bundle carries no code; its scene names only
// select among the scenes the client registered. The text format is strict (see
// docs/session.md):
//
//   velmora-bundle 1
//   name mainmenuscene
//   version 1
//   scene LoginScene
//   scene MainMenu_new
//
// one "key value" line each, "\n" line ends (the last one optional), no blank lines,
// comments, carriage returns or other keys; at least one and at most kMaxScenes scenes,
// each named once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/result.h"

namespace velmora {

struct SceneBundle {
  static constexpr std::size_t kMaxBytes = 16 * 1024;
  static constexpr std::size_t kMaxScenes = 64;
  static constexpr std::size_t kMaxNameLength = 64;

  std::string name;
  int version = 0;
  std::vector<std::string> scenes;

  // Fails on anything that is not exactly a manifest of the format above.
  static Expected<SceneBundle> Parse(std::string_view text);
};

}  // namespace velmora
