/*
 * Returns the path in VELMORA_SOURCE_ROOT, a macro the build has to define.
 */
#include "testing/source_root.h"

namespace velmora::testing {

std::filesystem::path SourceRoot() { return VELMORA_SOURCE_ROOT; }

}  // namespace velmora::testing
