/*
 * Finds the asset folder from the settings or by climbing from the executable, using error codes
 * so that a failed file query does not throw.
 */
#include "app/asset_root.h"

#include <system_error>

namespace velmora {
namespace {

// Counted from 0 inclusive, so at most six folders are tried: the executable's own and five above
// it.
constexpr int kLevelsUp = 5;

}  // namespace

std::filesystem::path FindAssetRoot(const Settings& settings, const std::filesystem::path& executable) {
  if (std::string configured = settings.Get("app.asset_root"); !configured.empty()) return configured;
  std::error_code error;
  std::filesystem::path dir = std::filesystem::absolute(executable, error).parent_path();
  for (int i = 0; i <= kLevelsUp && !dir.empty(); ++i) {
    std::filesystem::path candidate = dir / "assets";
    if (std::filesystem::is_regular_file(candidate / "bundles" / "mainmenuscene", error)) return candidate;
    // The root folder is its own parent; climbing further would repeat it.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return std::filesystem::absolute(executable, error).parent_path() / "assets";
}

std::filesystem::path ExecutablePath(const std::filesystem::path& fallback) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? fallback : self;
}

}  // namespace velmora
