/*
 * Checks path classification, the local back-end and the scripted one. The local tests share a
 * fixture that owns a temporary picture file, a MainThreadQueue and the back-end; callbacks arrive
 * only when the queue is drained, so checks are made on both sides of a drain. The scripted tests
 * need no queue, since each callback runs inside the answer call the test makes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/social/local_social_network.h"
#include "platform/social/scripted_social_network.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace velmora {
namespace {

const std::vector<std::string> kReadPermissions = {"public_profile"};

TEST(SocialGraphPathTest, ProfileAndPicturePathsWithOrWithoutQuery) {
  struct Case {
    std::string path;
    SocialGraphPath kind;
  };
  // The refused entries probe the edges of the match: a longer word, a further segment, a missing
  // leading slash and an empty path.
  const Case cases[] = {
      {"/me", SocialGraphPath::Profile},
      {"/me?fields=id,name", SocialGraphPath::Profile},
      {kSocialPicturePath, SocialGraphPath::Picture},
      {"/me/picture", SocialGraphPath::Picture},
      {"/me/friends", SocialGraphPath::Unsupported},
      {"/meh", SocialGraphPath::Unsupported},
      {"/me/picturex", SocialGraphPath::Unsupported},
      {"me", SocialGraphPath::Unsupported},
      {"", SocialGraphPath::Unsupported},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifySocialGraphPath(c.path), c.kind) << c.path;
}

// The local back-end, drained like the app's main loop does.
class LocalSocialTest : public ::testing::Test {
 protected:
  // The bytes are the start of a JPEG file and not a whole image, which is enough because the
  // back-end hands over the bytes undecoded. The temporary stream closes at the end of the
  // statement, so the file is complete before a test reads it.
  LocalSocialTest() {
    picture_ = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    std::ofstream(dir_.Path() / "avatar.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture_.data()), static_cast<std::streamsize>(picture_.size()));
  }

  // Replaces the back-end of an earlier call, destroying it, so a reference returned before must
  // not be used again.
  LocalSocialNetwork& Social(std::filesystem::path picture) {
    social_ = std::make_unique<LocalSocialNetwork>(queue_, LocalSocialProfile{"1000123", "Lan Nguyễn", picture});
    return *social_;
  }

  // SignIn is called while initialisation is still queued, and one drain has to complete both.
  // Null callbacks are passed because only the resulting state matters here.
  void InitialiseAndSignIn(LocalSocialNetwork& social) {
    social.Initialise(nullptr, nullptr);
    social.SignIn(kReadPermissions, nullptr);
    queue_.Drain();
    ASSERT_TRUE(social.IsSignedIn());
  }

  // Asks for one path and returns its answer, draining once. The callback writes to a local by
  // reference, so the drain has to happen before this returns. Without an answer the test fails
  // and the caller gets a default result, whose outcome is Error.
  SocialGraphResult Graph(LocalSocialNetwork& social, const std::string& path) {
    std::optional<SocialGraphResult> answer;
    social.GraphGet(path, [&](const SocialGraphResult& result) { answer = result; });
    EXPECT_FALSE(answer) << "answered inside the call";
    queue_.Drain();
    EXPECT_TRUE(answer) << path;
    return answer.value_or(SocialGraphResult{});
  }

  // Members are destroyed in reverse order: the back-end goes before the queue it refers to, and
  // the directory goes last.
  testing::TempDir dir_;
  std::vector<std::uint8_t> picture_;
  MainThreadQueue queue_;
  std::unique_ptr<LocalSocialNetwork> social_;
};

TEST_F(LocalSocialTest, LogsInTheSettingsProfileAndReadsProfileAndPicture) {
  LocalSocialNetwork& social = Social(dir_.Path() / "avatar.jpg");
  // Capturing starts before the login so that a token logged on the way would be seen.
  testing::LogCapture log;
  int init_completes = 0;
  social.Initialise([&] { ++init_completes; }, [](bool) { ADD_FAILURE() << "never covered"; });
  EXPECT_FALSE(social.IsInitialised());
  std::optional<SocialSignInResult> login;
  social.SignIn(kReadPermissions, [&](const SocialSignInResult& result) { login = result; });
  EXPECT_EQ(init_completes, 0);
  EXPECT_FALSE(login);

  queue_.Drain();
  EXPECT_EQ(init_completes, 1);
  EXPECT_TRUE(social.IsInitialised());
  ASSERT_TRUE(login);
  EXPECT_EQ(login->outcome, SocialOutcome::Ok);
  EXPECT_EQ(login->user_id, "1000123");
  EXPECT_EQ(login->granted_permissions, kReadPermissions);
  EXPECT_FALSE(login->access_token.empty());
  EXPECT_TRUE(social.IsSignedIn());
  EXPECT_FALSE(log.Contains(login->access_token)) << "the token reached the log";

  SocialGraphResult me = Graph(social, kSocialProfilePath);
  EXPECT_EQ(me.outcome, SocialOutcome::Ok);
  EXPECT_EQ(me.fields, (std::map<std::string, std::string>{{"id", "1000123"}, {"name", "Lan Nguyễn"}}));

  SocialGraphResult picture = Graph(social, kSocialPicturePath);
  ASSERT_EQ(picture.outcome, SocialOutcome::Ok) << picture.error;
  ASSERT_TRUE(picture.picture);
  EXPECT_EQ(picture.picture->bytes, picture_);
  EXPECT_EQ(picture.picture->format, "jpeg");

  std::optional<SocialAppRequestResult> sent;
  social.SendAppRequest({"Hey Come and Play this game !", "Velmora", {}},
                        [&](const SocialAppRequestResult& result) { sent = result; });
  queue_.Drain();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->outcome, SocialOutcome::Ok);
  EXPECT_FALSE(sent->request_id.empty());

  // SignOut acts at once, without a drain, and a later graph request gets an error result.
  social.SignOut();
  EXPECT_FALSE(social.IsSignedIn());
  EXPECT_EQ(Graph(social, kSocialProfilePath).outcome, SocialOutcome::Error);
}

TEST_F(LocalSocialTest, RefusesWhatItCannotAnswer) {
  {
    LocalSocialNetwork& social = Social(dir_.Path() / "avatar.jpg");
    std::optional<SocialSignInResult> login;
    social.SignIn(kReadPermissions, [&](const SocialSignInResult& result) { login = result; });
    queue_.Drain();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->outcome, SocialOutcome::Error) << "login before initialise";
    EXPECT_FALSE(social.IsSignedIn());
    EXPECT_EQ(Graph(social, kSocialProfilePath).error, "not signed in");
  }
  // 4 MiB is 4194304 bytes, so this file is one byte too long, the smallest size that must be
  // refused.
  std::ofstream(dir_.Path() / "huge.jpg") << std::string(LocalSocialNetwork::kMaxPictureBytes + 1, 'x');
  struct Case {
    std::filesystem::path picture;
    std::string path;
  };
  // In turn: an unsupported path, a profile without a picture, a file that does not exist and one
  // over the size limit.
  const Case cases[] = {
      {dir_.Path() / "avatar.jpg", "/me/friends"},
      {"", kSocialPicturePath},
      {dir_.Path() / "missing.jpg", kSocialPicturePath},
      {dir_.Path() / "huge.jpg", kSocialPicturePath},
  };
  for (const Case& c : cases) {
    LocalSocialNetwork& social = Social(c.picture);
    InitialiseAndSignIn(social);
    SocialGraphResult result = Graph(social, c.path);
    EXPECT_EQ(result.outcome, SocialOutcome::Error) << c.picture << " " << c.path;
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(result.picture);
  }
}

TEST_F(LocalSocialTest, CallbacksOfADestroyedBackEndAreDropped) {
  bool called = false;
  Social("").Initialise([&] { called = true; }, nullptr);
  // Destroyed with the init callback still queued. The drain then returns 0, so dropped work is
  // not counted as run.
  social_.reset();
  EXPECT_EQ(queue_.Drain(), 0u);
  EXPECT_FALSE(called);
}

TEST(ScriptedSocialTest, AnswersEachCallOnCue) {
  ScriptedSocialNetwork social;
  std::vector<std::string> seen;
  social.Initialise([&] { seen.push_back("init"); }, [&](bool shown) { seen.push_back(shown ? "shown" : "hidden"); });
  EXPECT_FALSE(social.IsInitialised());
  EXPECT_TRUE(social.CompleteInitialise());
  EXPECT_TRUE(social.IsInitialised());
  EXPECT_TRUE(social.ChangeVisibility(false));
  EXPECT_TRUE(social.ChangeVisibility(true));
  EXPECT_EQ(seen, (std::vector<std::string>{"init", "hidden", "shown"}));
  social.ReportAppActivated();
  EXPECT_EQ(social.activations(), 1);

  struct Case {
    SocialSignInResult answer;
    bool logged_in_after;
  };
  // Ok comes last because it sets the signed-in flag, which a cancelled or failed answer does not
  // clear; placed earlier, the later rows would find the player signed in.
  const Case cases[] = {
      {SocialSignInResult::Cancelled(), false},
      {SocialSignInResult::Failed("network down"), false},
      {SocialSignInResult::Ok("tok", "7"), true},
  };
  for (const Case& c : cases) {
    std::optional<SocialSignInResult> got;
    social.SignIn(kReadPermissions, [&](const SocialSignInResult& result) { got = result; });
    EXPECT_FALSE(got);
    ASSERT_TRUE(social.AnswerSignIn(c.answer));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->outcome, c.answer.outcome);
    EXPECT_EQ(got->error, c.answer.error);
    EXPECT_EQ(social.IsSignedIn(), c.logged_in_after);
  }
  // Each of the three logins took its entry from the queue, so a fourth answer finds nothing,
  // while the record still holds all three.
  EXPECT_FALSE(social.AnswerSignIn(SocialSignInResult::Cancelled()));
  EXPECT_EQ(social.sign_in_requests(), std::vector<std::vector<std::string>>(3, kReadPermissions));
}

TEST(ScriptedSocialTest, GraphRequestsAskedFromCallbacksAreAnsweredByPath) {
  ScriptedSocialNetwork social;
  std::map<std::string, std::string> profile;
  std::optional<SocialGraphResult> picture;
  // As the login screen does: a good login asks for the profile and the picture.
  social.SignIn(kReadPermissions, [&](const SocialSignInResult&) {
    social.GraphGet(kSocialProfilePath, [&](const SocialGraphResult& r) { profile = r.fields; });
    social.GraphGet(kSocialPicturePath, [&](const SocialGraphResult& r) { picture = r; });
  });
  ASSERT_TRUE(social.AnswerSignIn(SocialSignInResult::Ok("tok", "7")));
  EXPECT_EQ(social.PendingGraphPaths(), (std::vector<std::string>{kSocialProfilePath, kSocialPicturePath}));

  // No pending request has this path, so the answer is refused and both entries stay.
  EXPECT_FALSE(social.AnswerGraph("/me/friends", SocialGraphResult::Failed("x")));
  // Answered ahead of the older profile request, showing that the path decides and not the age.
  ASSERT_TRUE(social.AnswerGraph(kSocialPicturePath, SocialGraphResult::Failed("timeout")));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->error, "timeout");
  EXPECT_TRUE(profile.empty());
  ASSERT_TRUE(social.AnswerGraph(kSocialProfilePath, SocialGraphResult::Fields({{"id", "7"}, {"name", "An"}})));
  EXPECT_EQ(profile.at("name"), "An");
  EXPECT_TRUE(social.PendingGraphPaths().empty());
  EXPECT_EQ(social.graph_requests().size(), 2u);

  std::optional<SocialAppRequestResult> sent;
  social.SendAppRequest({"Hey", "Velmora", {"11", "12"}}, [&](const SocialAppRequestResult& r) { sent = r; });
  ASSERT_EQ(social.app_requests().size(), 1u);
  EXPECT_EQ(social.app_requests()[0].to, (std::vector<std::string>{"11", "12"}));
  ASSERT_TRUE(social.AnswerAppRequest(SocialAppRequestResult::Cancelled()));
  EXPECT_EQ(sent->outcome, SocialOutcome::Cancelled);

  social.SignOut();
  EXPECT_FALSE(social.IsSignedIn());
  EXPECT_EQ(social.sign_outs(), 1);
}

}  // namespace
}  // namespace velmora
