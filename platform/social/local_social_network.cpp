/*
 * Answers sign-in, profile, picture and app request calls from a local profile instead of a remote
 * service. Requests are posted to the main thread queue, and their state is checked when the work
 * runs, not when the call is made. Initialising must have run before a sign-in succeeds, and
 * signing in before graph or app requests do. A request out of order gets a failed result through
 * its callback.
 */
#include "platform/social/local_social_network.h"

#include <algorithm>
#include <random>

#include "platform/runtime/log.h"
#include "platform/runtime/small_file.h"

namespace velmora {
namespace {

std::string RandomToken() {
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token = "local-";
  // Each digit uses the low four bits of one random value, so the token is "local-" plus 32 hex
  // digits, 38 characters in all.
  for (int i = 0; i < 32; ++i) token.push_back(kHex[random() & 0xf]);
  return token;
}

// Goes by the leading signature bytes, not the file name. The size is tested first so short data
// is not read past its end; an unknown format gives an empty string, not a failure.
std::string ImageFormatOf(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return "jpeg";
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) {
    return "png";
  }
  return "";
}

}  // namespace

LocalSocialNetwork::LocalSocialNetwork(MainThreadQueue& queue, LocalSocialProfile profile)
    : queue_(queue), profile_(std::move(profile)) {}

void LocalSocialNetwork::Later(std::function<void()> work) { queue_.Post(alive_, std::move(work)); }

void LocalSocialNetwork::Initialise(InitCallback on_init_complete, VisibilityCallback) {
  Later([this, on_init_complete = std::move(on_init_complete)] {
    // Set before the callback, so code running there already sees the network as initialised.
    initialised_ = true;
    if (on_init_complete) on_init_complete();
  });
}

void LocalSocialNetwork::SignIn(std::vector<std::string> read_permissions, SignInCallback on_result) {
  Later([this, permissions = std::move(read_permissions), on_result = std::move(on_result)] {
    // Starts as the failure and is replaced only when initialised, so the callback gets a result
    // either way.
    SocialSignInResult result = SocialSignInResult::Failed("not initialised");
    if (initialised_) {
      signed_in_ = true;
      result = SocialSignInResult::Ok(RandomToken(), profile_.id, permissions);
      Log::Info("social: signed in as " + profile_.id);
    }
    if (on_result) on_result(result);
  });
}

void LocalSocialNetwork::GraphGet(std::string path, GraphCallback on_result) {
  Later([this, path = std::move(path), on_result = std::move(on_result)] {
    SocialGraphResult result = Answer(path);
    if (result.outcome != SocialOutcome::Ok) Log::Warning("social: " + path + ": " + result.error);
    if (on_result) on_result(result);
  });
}

SocialGraphResult LocalSocialNetwork::Answer(const std::string& path) const {
  // Comes before the path is classified, so even an unsupported path reports "not signed in"
  // first.
  if (!signed_in_) return SocialGraphResult::Failed("not signed in");
  switch (ClassifySocialGraphPath(path)) {
    case SocialGraphPath::Profile:
      return SocialGraphResult::Fields({{"id", profile_.id}, {"name", profile_.name}});
    case SocialGraphPath::Picture: {
      if (profile_.picture.empty()) return SocialGraphResult::Failed("the profile has no picture");
      // A missing, unreadable or oversized picture all come back empty and share one error
      // message.
      std::optional<std::string> bytes = ReadSmallFile(profile_.picture, kMaxPictureBytes);
      if (!bytes) return SocialGraphResult::Failed("cannot read the picture " + profile_.picture.string());
      SocialPicture picture;
      picture.bytes.assign(bytes->begin(), bytes->end());
      picture.format = ImageFormatOf(picture.bytes);
      return SocialGraphResult::Picture(std::move(picture));
    }
    case SocialGraphPath::Unsupported:
      break;
  }
  return SocialGraphResult::Failed("unsupported graph path");
}

void LocalSocialNetwork::SendAppRequest(SocialAppRequest request, AppRequestCallback on_result) {
  Later([this, request = std::move(request), on_result = std::move(on_result)] {
    SocialAppRequestResult result =
        signed_in_ ? SocialAppRequestResult::Sent("local-request-" + std::to_string(++requests_sent_), request.to)
                   : SocialAppRequestResult::Failed("not signed in");
    if (on_result) on_result(result);
  });
}

// Takes effect at once, without the queue, so a graph or app request still waiting there will fail
// as not signed in.
void LocalSocialNetwork::SignOut() { signed_in_ = false; }

}  // namespace velmora
