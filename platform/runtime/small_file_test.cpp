#include "platform/runtime/small_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/temp_dir.h"

namespace velmora {
namespace {

TEST(SmallFileTest, WritesThroughMissingDirectoriesAndReplacesWhole) {
  ScopedTempDir dir;
  const auto path = dir.path() / "a" / "b" / "state";
  ASSERT_TRUE(WriteFileAtomically(path, std::string("first\0line", 10)));
  EXPECT_EQ(ReadSmallFile(path, 100), std::string("first\0line", 10));
  ASSERT_TRUE(WriteFileAtomically(path, "2"));
  EXPECT_EQ(ReadSmallFile(path, 100), "2");
  // Only the file itself is left: no temporary beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SmallFileTest, ReadRefusesMissingAndOversizedFiles) {
  ScopedTempDir dir;
  EXPECT_EQ(ReadSmallFile(dir.path() / "missing", 100), std::nullopt);
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "f", "12345"));
  EXPECT_EQ(ReadSmallFile(dir.path() / "f", 5), "12345");
  EXPECT_EQ(ReadSmallFile(dir.path() / "f", 4), std::nullopt);
  EXPECT_EQ(ReadSmallFile(dir.path(), 100), std::nullopt) << "a directory is not a file";
}

TEST(SmallFileTest, FailedWriteLeavesNothingBehind) {
  ScopedTempDir dir;
  std::ofstream(dir.path() / "plain") << "x";
  // The parent is a file, so nothing can be created under it.
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "plain" / "state", "data"));
  EXPECT_EQ(ReadSmallFile(dir.path() / "plain", 10), "x");
}

}  // namespace
}  // namespace velmora
