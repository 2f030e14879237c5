/*
 * Stores a login kind as both key and value.
 */
#include "session/global.h"

#include "platform/prefs/preference_store.h"

namespace velmora {

void Global::SaveLoginKind(const std::string& kind) { Preferences().WriteText(kind, kind); }

}  // namespace velmora
