#pragma once
// SessionPlayer: the signed-in player's id and name as the session sends them, that is
// MainMenu.USER_INFO's userID and userName. The player record comes with the home
// screen; until it does, whoever receives the record hands the two texts over here. Every
// read in the session goes through Id() and Name(), so only these two change when the
// record moves in.

#include <string>
#include <utility>

namespace velmora {

class SessionPlayer {
 public:
  SessionPlayer() = delete;

  static const std::string& Id() { return id_; }
  static const std::string& Name() { return name_; }
  static void Set(std::string id, std::string name) {
    id_ = std::move(id);
    name_ = std::move(name);
  }

 private:
  static inline std::string id_;
  static inline std::string name_;
};

}  // namespace velmora
