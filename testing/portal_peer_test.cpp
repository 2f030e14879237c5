/*
 * Posts correct and broken forms to the peer over HTTP and checks both the status and the recorded
 * faults. Two posts that must pass come first and have to leave the fault list empty; the table of
 * broken ones then has to add one fault per post.
 */
#include "testing/portal_peer.h"

#include <gtest/gtest.h>

#include "platform/http/http_client.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr const char* kKey = "K3yForTheOlderPortal0123456789ab";

// Posts `form` to `path` below the peer's base and waits for the reply's status.
long Post(PortalPeer& peer, const std::string& path, const HttpForm& form) {
  HttpClient client;
  HttpRequest request = client.PostForm(peer.BaseUrl() + path, form);
  while (!request.IsDone()) {
    client.Poll();
    client.WaitForActivity(10);
  }
  return request.Response().status;
}

TEST(PortalPeer, AcceptsARightPostAndRecordsEveryBrokenRule) {
  PortalPeer peer(kKey);
  peer.SetLoggedIn("Lan42");
  const std::string t = "1700000000";
  // Signed for 1700000000 and reused below, so pairing it with `later` gives a token one second
  // ahead of its signature.
  const std::string good = peer.ExpectedSecret("Lan42", t);
  const std::string later = std::to_string(1700000001);
  EXPECT_EQ(Post(peer, "/api-game-v1/reply-friend",
                 {{"user_id", "Lan42"}, {"user_friend_id", "F9"}, {"reply", "1"}, {"tokenTime", t}, {"secret_key", good}}),
            200);
  // A token one second past the signed time is right only where the clock is read twice.
  EXPECT_EQ(Post(peer, "/api-game-v1/add-friend",
                 {{"user_id", "Lan42"}, {"user_friend_id", "F9"}, {"tokenTime", later}, {"secret_key", good}}),
            200);
  EXPECT_TRUE(peer.Faults().empty()) << ::testing::PrintToString(peer.Faults());

  struct Case {
    const char* path;
    HttpForm form;
    const char* fault;
  };
  // Check stops at the first broken rule, so a case must satisfy the earlier rules to reach its
  // own. The key case sends kKey as "user_id"; its letters and digits pass through url-encoding
  // unchanged, so the search of the body finds it before the signature is looked at.
  const Case cases[] = {
      {"/api-game-v1/reply-friend", {{"user_friend_id", "F9"}, {"user_id", "Lan42"}, {"reply", "1"}, {"tokenTime", t}, {"secret_key", good}},
       "fields user_friend_id,user_id"},
      {"/api-game-v1/reply-friend", {{"user_id", "Lan42"}, {"user_friend_id", "F9"}, {"reply", "1"}, {"tokenTime", later}, {"secret_key", good}},
       "is not the signature"},
      {"/api-game-v1/reply-friend",
       {{"user_id", "Lan42"}, {"user_friend_id", "F9"}, {"reply", "1"}, {"tokenTime", t}, {"secret_key", peer.ExpectedSecret("Other", t)}},
       "is not the signature"},
      {"/api-game-v1/list-friend", {{"user_id", "Lan42"}, {"tokenTime", "17e8"}, {"secret_key", good}}, "no decimal time"},
      {"/api-game-v1/list-friend", {{"user_id", kKey}, {"tokenTime", t}, {"secret_key", good}}, "the shared key was sent"},
      {"/api-game-v1/no-such-thing", {{"user_id", "Lan42"}}, "no such operation"},
  };
  for (const Case& c : cases) {
    std::size_t before = peer.Faults().size();
    EXPECT_EQ(Post(peer, c.path, c.form), 400) << c.fault;
    // ASSERT rather than EXPECT, because back() on an empty list below would be undefined.
    ASSERT_EQ(peer.Faults().size(), before + 1) << c.fault;
    EXPECT_NE(peer.Faults().back().find(c.fault), std::string::npos) << peer.Faults().back();
  }
}

}  // namespace
}  // namespace velmora
