#pragma once
// OutGamePlayManager: the in-table menu and panels of a table scene. Only the part the
// seat views call stands here; the in-table services fill in the rest.

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class OutGamePlayManager : public Component {
 public:
  // The scene's manager, set when it starts; empty once its table scene is gone.
  static inline Handle<OutGamePlayManager> instance;

  // Opens the player-info panel of the seat with server order `order`.
  virtual void OPEN_INFO_PLAYER(const std::string& id, int order);

 protected:
  void OnStart() override { instance = this; }
};

}  // namespace velmora
