#pragma once
// The social-network service: initialise, log in with read permissions, read the player's
// profile and picture through graph paths, send app requests, log out. Every result comes
// back later through a callback, always on the main thread and never from inside the call
// that asked for it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class SocialOutcome { Ok, Cancelled, Error };

struct SocialSignInResult {
  SocialOutcome outcome = SocialOutcome::Error;
  std::string error;         // what went wrong, when Error
  std::string access_token;  // when Ok; a secret, so logged only masked
  std::string user_id;
  std::vector<std::string> granted_permissions;

  static SocialSignInResult Ok(std::string access_token, std::string user_id,
                              std::vector<std::string> granted_permissions = {});
  static SocialSignInResult Cancelled();
  static SocialSignInResult Failed(std::string error);
};

// A picture as the service sends it: encoded image bytes for the caller to decode.
struct SocialPicture {
  int width = 0;  // 0 when the service does not say; the decoded image knows
  int height = 0;
  std::string format;  // "jpeg", "png", or "" when unknown
  std::vector<std::uint8_t> bytes;
};

struct SocialGraphResult {
  SocialOutcome outcome = SocialOutcome::Error;
  std::string error;
  std::map<std::string, std::string> fields;  // the profile path: "id" and "name"
  std::optional<SocialPicture> picture;       // the picture path

  static SocialGraphResult Fields(std::map<std::string, std::string> fields);
  static SocialGraphResult Picture(SocialPicture picture);
  static SocialGraphResult Cancelled();
  static SocialGraphResult Failed(std::string error);
};

struct SocialAppRequest {
  std::string message;
  std::string title;
  std::vector<std::string> to;  // recipient ids; empty lets the player choose
};

struct SocialAppRequestResult {
  SocialOutcome outcome = SocialOutcome::Error;
  std::string error;
  std::string request_id;
  std::vector<std::string> to;

  static SocialAppRequestResult Sent(std::string request_id, std::vector<std::string> to);
  static SocialAppRequestResult Cancelled();
  static SocialAppRequestResult Failed(std::string error);
};

// The graph paths the app reads.
inline constexpr const char* kSocialProfilePath = "/me";
inline constexpr const char* kSocialPicturePath = "/me/picture?type=square&height=128&width=128";

enum class SocialGraphPath { Profile, Picture, Unsupported };
// "/me" and "/me/picture", each with or without a query.
SocialGraphPath ClassifySocialGraphPath(const std::string& path);

class SocialNetwork {
 public:
  using InitCallback = std::function<void()>;
  using VisibilityCallback = std::function<void(bool shown)>;  // the service's own UI covers the app
  using SignInCallback = std::function<void(const SocialSignInResult&)>;
  using GraphCallback = std::function<void(const SocialGraphResult&)>;
  using AppRequestCallback = std::function<void(const SocialAppRequestResult&)>;

  virtual ~SocialNetwork() = default;

  virtual void Initialise(InitCallback on_init_complete, VisibilityCallback on_visibility) = 0;
  virtual bool IsInitialised() const = 0;
  virtual bool IsSignedIn() const = 0;
  // Reports that the app came to the front (for the service's statistics).
  virtual void ReportAppActivated() = 0;
  virtual void SignIn(std::vector<std::string> read_permissions, SignInCallback on_result) = 0;
  virtual void GraphGet(std::string path, GraphCallback on_result) = 0;
  virtual void SendAppRequest(SocialAppRequest request, AppRequestCallback on_result) = 0;
  virtual void SignOut() = 0;
};

}  // namespace velmora
