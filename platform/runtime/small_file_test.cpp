/*
 * Exercises the file helpers against a real temporary directory: replacing, size limits and a
 * write that cannot start. Files are mostly made through the two-argument write, so its directory
 * creation is covered as well.
 */
#include "platform/runtime/small_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/temp_dir.h"

namespace velmora {
namespace {

TEST(SmallFileTest, WritesThroughMissingDirectoriesAndReplacesWhole) {
  testing::TempDir dir;
  const auto path = dir.Path() / "a" / "b" / "state";
  // The explicit length keeps the zero byte and what follows it: 5 + 1 + 4 = 10 bytes.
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
  testing::TempDir dir;
  EXPECT_EQ(ReadSmallFile(dir.Path() / "missing", 100), std::nullopt);
  ASSERT_TRUE(WriteFileAtomically(dir.Path() / "f", "12345"));
  // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4.
  EXPECT_EQ(ReadSmallFile(dir.Path() / "f", 5), "12345");
  EXPECT_EQ(ReadSmallFile(dir.Path() / "f", 4), std::nullopt);
  EXPECT_EQ(ReadSmallFile(dir.Path(), 100), std::nullopt) << "a directory is not a file";
}

TEST(SmallFileTest, FailedWriteLeavesNothingBehind) {
  testing::TempDir dir;
  // The stream is a temporary object, so the file is closed by the end of this statement.
  std::ofstream(dir.Path() / "plain") << "x";
  // The parent is a file, so nothing can be created under it.
  EXPECT_FALSE(WriteFileAtomically(dir.Path() / "plain" / "state", "data"));
  EXPECT_EQ(ReadSmallFile(dir.Path() / "plain", 10), "x");
}

}  // namespace
}  // namespace velmora
