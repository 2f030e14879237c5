#include "legacy/portal/request_api.h"

#include <gtest/gtest.h>

#include "legacy/portal/user_model.h"
#include "platform/codec/jpeg.h"
#include "platform/runtime/scene_object.h"
#include "session/game_config.h"
#include "testing/test_runtime.h"
#include "testing/web_service_peer.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

class Host : public Component {};

TEST(RequestAPI, WithoutItsOwnLoggedInUserNothingIsSentAndNothingCallsBack) {
  testing::TestRuntime rt;
  ASSERT_EQ(GameConfig::User, nullptr);
  RequestAPI* api = RequestAPI::Instance();
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(RequestAPI::Instance(), api);
  EXPECT_TRUE(api->Object().IsPersistent());

  auto* host = rt->CreateObject("InviteBox")->AddComponent<Host>();
  int callbacks = 0;
  RoutineId user = host->StartRoutine(api->IEGetInforUser("u-7", [&](const UserModel&) { ++callbacks; }));
  RoutineId reply = host->StartRoutine(api->IEReplyFriend("u-7", 1, [&](bool) { ++callbacks; }));
  EXPECT_FALSE(host->IsRoutineRunning(user)) << "it ends at once";
  EXPECT_FALSE(host->IsRoutineRunning(reply));
  rt.RunFor(1);
  EXPECT_EQ(callbacks, 0);
}

TEST(RequestAPI, APictureBecomesASpriteOfTheWholeImage) {
  testing::TestRuntime rt;
  WebServicePeer peer;
  Image image{.width = 6, .height = 4, .channels = 3, .pixels = std::vector<std::uint8_t>(6 * 4 * 3, 200)};
  Expected<std::vector<std::uint8_t>> jpeg = EncodeJpeg(image, 90);
  ASSERT_TRUE(jpeg);
  std::string bytes(jpeg->begin(), jpeg->end());
  peer.SetHandler([bytes](const WebServiceRequest& request) {
    if (request.raw_path == "/avatar.jpg") {
      WebServiceReply reply = WebServiceReply::Text(bytes);
      reply.content_type = "image/jpeg";
      return reply;
    }
    if (request.raw_path == "/text") return WebServiceReply::Text("not a picture");
    return WebServiceReply::Text("", 404);
  });

  auto* host = rt->CreateObject("Seat")->AddComponent<Host>();
  std::vector<PictureSprite> got;
  int failures_done = 0;
  for (const char* path : {"/avatar.jpg", "/missing.jpg", "/text"}) {
    host->StartRoutine(RequestAPI::Instance()->IELoadSprite(peer.Url(path), [&](const PictureSprite& s) { got.push_back(s); }));
  }
  ASSERT_TRUE(rt.PumpUntil([&] {
    failures_done = static_cast<int>(rt.log().Count("older portal: picture not"));
    return got.size() == 1 && failures_done == 2;
  })) << rt.log().Text();
  EXPECT_EQ(got[0].width, 6);
  EXPECT_EQ(got[0].height, 4);
  EXPECT_EQ(got[0].pivot_x, 0);
  EXPECT_EQ(got[0].pivot_y, 0);
  EXPECT_EQ(got[0].pixels_per_unit, 100);
  ASSERT_TRUE(got[0].texture);
  EXPECT_EQ(got[0].texture->pixels.size(), 6u * 4u * 4u);
  rt.RunFor(0.5);
  EXPECT_EQ(got.size(), 1u) << "no call back for a missing or undecodable picture";
}

}  // namespace
}  // namespace velmora
