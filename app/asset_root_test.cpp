#include "app/asset_root.h"

#include <fstream>

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace velmora {
namespace {

void Touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

TEST(AssetRoot, SettingWinsThenNearestAssetsFolderUpwardsThenBesideTheExecutable) {
  testing::TempDir dir;
  std::filesystem::path exe = dir.Path() / "build" / "release" / "app" / "velmora";
  Settings settings;

  // Nothing anywhere: beside the executable.
  EXPECT_EQ(FindAssetRoot(settings, exe), exe.parent_path() / "assets");

  // A repository's assets above the build tree.
  Touch(dir.Path() / "assets" / "bundles" / "mainmenuscene");
  EXPECT_EQ(FindAssetRoot(settings, exe), dir.Path() / "assets");

  // An "assets" folder without the bundles is not taken; a nearer one with them is.
  std::filesystem::create_directories(exe.parent_path() / "assets");
  EXPECT_EQ(FindAssetRoot(settings, exe), dir.Path() / "assets");
  Touch(exe.parent_path().parent_path() / "assets" / "bundles" / "mainmenuscene");
  EXPECT_EQ(FindAssetRoot(settings, exe), exe.parent_path().parent_path() / "assets");

  settings.Set("app.asset_root", "/opt/velmora/assets");
  EXPECT_EQ(FindAssetRoot(settings, exe), "/opt/velmora/assets");
}

}  // namespace
}  // namespace velmora
