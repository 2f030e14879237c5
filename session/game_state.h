#pragma once
// GameState: the state of a table. The room snapshot names it as text ("Idle", "Ready",
// "Started", "End").

#include <optional>
#include <string_view>

namespace velmora {

enum class GameState : int { Idle = 0, Ready = 1, Started = 2, End = 3 };

// The member of that exact name (case counts); none for any other text.
constexpr std::optional<GameState> GameStateFromName(std::string_view name) {
  if (name == "Idle") return GameState::Idle;
  if (name == "Ready") return GameState::Ready;
  if (name == "Started") return GameState::Started;
  if (name == "End") return GameState::End;
  return std::nullopt;
}

}  // namespace velmora
