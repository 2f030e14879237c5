#pragma once
// A fresh directory under the system's temporary directory, removed with everything in
// it when the object goes. Each test makes its own, so parallel tests never share files.

#include <filesystem>
#include <string_view>

namespace velmora::testing {

class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "velmora-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velmora::testing
