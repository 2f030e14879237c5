/*
 * Checks that Parse accepts a well-formed manifest and refuses many near misses. Most bad cases
 * change one thing in an otherwise valid text, so that a single rule decides the outcome.
 */
#include "session/scene_bundle.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SceneBundle, ReadsAWellFormedManifest) {
  for (const char* ending : {"\n", ""}) {
    Expected<SceneBundle> bundle = SceneBundle::Parse(
        std::string("velmora-bundle 1\nname allgamescenes\nversion 1003\nscene GamePhom\nscene GameTLMN") +
        ending);
    ASSERT_TRUE(bundle) << bundle.ErrorMessage();
    EXPECT_EQ(bundle->name, "allgamescenes");
    EXPECT_EQ(bundle->version, 1003);
    EXPECT_EQ(bundle->scenes, (std::vector<std::string>{"GamePhom", "GameTLMN"}));
  }
}

TEST(SceneBundle, RefusesAnythingElse) {
  using namespace std::string_literals;
  // Valid up to its third line, so a case built on it fails because of what is appended, or
  // because no scene follows.
  const std::string head = "velmora-bundle 1\nname b\nversion 1\n";
  std::string many = head;
  // The <= gives 65 scenes, one above the limit, with distinct names so that the duplicate check
  // is not what refuses them.
  for (size_t i = 0; i <= SceneBundle::kMaxScenes; ++i) many += "scene S" + std::to_string(i) + "\n";
  // The s suffix keeps the text after \0; without it the string would end at "scene A" and be a
  // valid manifest. Version 2147483648 has an allowed ten digits and is one above int's largest
  // value.
  const std::string cases[] = {
      "",
      head,                                             // no scene
      "velmora-bundle 2\nname b\nversion 1\nscene A\n",  // another format
      "VELMORA-BUNDLE 1\nname b\nversion 1\nscene A\n",
      head + "scene A\r\n",                             // carriage return
      head + "scene A\n\n",                             // blank line
      head + "\nscene A\n",
      head + "scene A \n",                              // trailing blank
      head + "scene  A\n",
      head + "scene A\nscene A\n",                      // named twice
      head + "scene ../A\n",                            // not a name
      head + "scene A B\n",
      head + "scene " + std::string(SceneBundle::kMaxNameLength + 1, 'A') + "\n",
      head + "# comment\nscene A\n",
      head + "code A\n",
      "velmora-bundle 1\nname B\nversion 1\nscene A\n",  // bundle names are lower case
      "velmora-bundle 1\nversion 1\nname b\nscene A\n",  // out of order
      "velmora-bundle 1\nname b\nversion -1\nscene A\n",
      "velmora-bundle 1\nname b\nversion 01\nscene A\n",
      "velmora-bundle 1\nname b\nversion 2147483648\nscene A\n",
      "velmora-bundle 1\nname b\nversion 1x\nscene A\n",
      "velmora-bundle 1\nname b\nversion 1\nscene A\0B\n"s,
      many,
      head + "scene A\n" + std::string(SceneBundle::kMaxBytes, 'x'),
  };
  for (const std::string& text : cases) {
    // The message is cut to 120 characters because the oversized case is over 16 KiB.
    EXPECT_FALSE(SceneBundle::Parse(text).HasValue()) << text.substr(0, 120);
  }
}

}  // namespace
}  // namespace velmora
