#include "legacy/portal/request_api.h"

#include "legacy/portal/user_model.h"
#include "platform/codec/jpeg.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "session/game_config.h"

namespace velmora {

RequestAPI* RequestAPI::Instance() {
  if (RequestAPI* api = instance_.Get()) return api;
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime == nullptr) return nullptr;
  return runtime->CreateObject("RequestAPI")->AddComponent<RequestAPI>();
}

void RequestAPI::OnWake() {
  if (GetRuntime().ClaimSingleton(instance_, this, SingletonPolicy::KeepFirst)) {
    GetRuntime().MarkPersistent(&Object());
  }
}

void RequestAPI::OnFrame() { http_.Poll(); }

Routine RequestAPI::IEGetInforUser(std::string, std::function<void(const UserModel&)>) {
  // Every operation is signed over the logged-in user's id; without one there is nothing
  // to send.
  if (!GameConfig::User) co_return;
  Log::Warning("older portal: user lookups are not available in this client");
}

Routine RequestAPI::IEReplyFriend(std::string, int, std::function<void(bool)>) {
  if (!GameConfig::User) co_return;
  Log::Warning("older portal: friend answers are not available in this client");
}

Routine RequestAPI::IELoadSprite(std::string url, std::function<void(const PictureSprite&)> callbackSprite) {
  HttpRequest request = http_.Get(std::move(url));
  // Polled rather than awaited with a capturing Until: see LoadAssetBundle::FetchVersion.
  while (!request.IsDone()) co_await NextFrame();
  const HttpResponse& response = request.Response();
  if (!response.Succeeded()) {
    Log::Warning("older portal: picture not fetched: " +
                 (response.TransportOk() ? "status " + std::to_string(response.status)
                                         : response.transport_error));
    co_return;
  }
  Expected<Image> image = DecodeJpeg(response.Bytes(), 4);
  if (!image) {
    Log::Warning("older portal: picture not decoded: " + image.ErrorMessage());
    co_return;
  }
  auto texture = std::make_shared<TextureAsset>();
  texture->width = image->width;
  texture->height = image->height;
  texture->channels = image->channels;
  texture->pixels = std::move(image->pixels);
  PictureSprite sprite;
  sprite.width = texture->width;
  sprite.height = texture->height;
  sprite.texture = std::move(texture);
  if (callbackSprite) callbackSprite(sprite);
}

}  // namespace velmora
