#pragma once
// TablePlayer: plays the own turns at a table when nobody can press the buttons (the
// headless run against the local game server), through the UI input path as a player's
// touches do: Ready (or Start as the host) before each hand, then the table's own moves by
// its rules. It logs each action ("player: plays ...") and, at each hand's end, the coins
// the own seat showed before and after ("player: hand over at <scene>: coins <before> ->
// <after>").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class GameManager;
class Runtime;
class SceneObject;

class TablePlayer {
 public:
  TablePlayer(Runtime& runtime, std::string scene) : runtime_(runtime), scene_(std::move(scene)) {}
  virtual ~TablePlayer() = default;

  // Called every frame at the table; true when it acted (the caller then pauses a little).
  bool Step();
  int HandsOver() const { return hands_over_; }

 protected:
  // One action of the game, or none (false).
  virtual bool Act() = 0;
  // The coins the own seat shows; none while no table is there.
  virtual std::optional<int64_t> ShownCoins() const = 0;
  // A hand runs at `table` (started, by default); it is over when this turns false.
  virtual bool InHand(const GameManager& table) const;

  // Presses the object through the input path, at a point of it no other target covers.
  bool Press(SceneObject* object);
  // Presses a shown control and logs "player: " + `what`; false (nothing logged) otherwise.
  bool PressAndSay(SceneObject* object, std::string_view what);
  static bool Shown(SceneObject* object);

  Runtime& runtime_;
  std::string scene_;

 private:
  bool in_hand_ = false;
  std::optional<int64_t> before_;
  int hands_over_ = 0;
};

// The player for a table's scene; none for a scene it cannot play.
std::unique_ptr<TablePlayer> MakeTablePlayer(Runtime& runtime, const std::string& scene);

}  // namespace velmora
