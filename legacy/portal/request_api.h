#pragma once
// RequestAPI: the client of the older portal web API, as far as the rest of the system
// calls it. Its operations need that API's own logged-in user (GameConfig::User), which
// only its login sets and nothing here runs; without one they send nothing and never
// call back. The picture download needs no user.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/http_client.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"

namespace velmora {

class UserModel;

// A sprite made of a whole downloaded picture: the rectangle (0, 0, width, height), pivot
// at (0, 0), 100 pixels per unit.
struct PictureSprite {
  std::shared_ptr<const TextureAsset> texture;
  int width = 0;
  int height = 0;
  float pivot_x = 0;
  float pivot_y = 0;
  float pixels_per_unit = 100;
};

class RequestAPI : public Component {
 public:
  // The one client, made on first use; null only without a runtime.
  static RequestAPI* Instance();

  // Routines the caller starts on one of its own components.
  Routine IEGetInforUser(std::string idUser, std::function<void(const UserModel&)> callback);
  Routine IEReplyFriend(std::string idFriend, int reply, std::function<void(bool)> callback);
  // Downloads the JPEG picture at `url` (http or https); no call back when it cannot be
  // fetched or decoded.
  Routine IELoadSprite(std::string url, std::function<void(const PictureSprite&)> callbackSprite);

  // Largest picture fetched.
  static constexpr std::size_t kMaxPictureBytes = 4u << 20;

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  static inline Handle<RequestAPI> instance_;
  HttpClient http_{HttpClientSettings{.timeout_seconds = 30, .max_concurrent = 4,
                                      .max_body_bytes = kMaxPictureBytes}};
};

}  // namespace velmora
