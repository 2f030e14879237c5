#pragma once
// The checkout the tests were built from, for tests that read files the repository ships
// (the example settings, the built-in bundle manifests). Compiled-in rather than derived
// from __FILE__, which the build may pass as a relative path.

#include <filesystem>

namespace velmora::testing {

std::filesystem::path SourceRoot();

}  // namespace velmora::testing
