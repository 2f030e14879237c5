#pragma once
// A fresh directory under the system's temp directory, removed with everything in it when
// the object goes. Each one has its own name, so parallel tests never share one.

#include <filesystem>

namespace velmora {

class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velmora
