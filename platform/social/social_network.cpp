/*
 * Builds the result objects passed to callbacks and sorts graph paths into the kinds the app can
 * read. The factories all start from WithOutcome, which sets outcome and error, then fill in the
 * fields that belong to that outcome; the rest stay empty.
 */
#include "platform/social/social_network.h"

namespace velmora {
namespace {

// Matches base exactly or followed by '?'. With base "/me", "/me?fields=id" passes, while "/meh"
// and "/me/picture" share the prefix but have 'h' and '/' at index 3 and fail. A path shorter than
// base already fails the compare, so the index is never past the end.
bool IsPathWithOptionalQuery(const std::string& path, const std::string& base) {
  return path.compare(0, base.size(), base) == 0 && (path.size() == base.size() || path[base.size()] == '?');
}

// Works for any struct with outcome and error members. The outcome must be set even for success,
// because the result structs default to Error.
template <typename Result>
Result WithOutcome(SocialOutcome outcome, std::string error = "") {
  Result result;
  result.outcome = outcome;
  result.error = std::move(error);
  return result;
}

}  // namespace

SocialSignInResult SocialSignInResult::Ok(std::string access_token, std::string user_id,
                                        std::vector<std::string> granted_permissions) {
  auto result = WithOutcome<SocialSignInResult>(SocialOutcome::Ok);
  result.access_token = std::move(access_token);
  result.user_id = std::move(user_id);
  result.granted_permissions = std::move(granted_permissions);
  return result;
}
SocialSignInResult SocialSignInResult::Cancelled() {
  return WithOutcome<SocialSignInResult>(SocialOutcome::Cancelled);
}
SocialSignInResult SocialSignInResult::Failed(std::string error) {
  return WithOutcome<SocialSignInResult>(SocialOutcome::Error, std::move(error));
}

SocialGraphResult SocialGraphResult::Fields(std::map<std::string, std::string> fields) {
  auto result = WithOutcome<SocialGraphResult>(SocialOutcome::Ok);
  result.fields = std::move(fields);
  return result;
}
SocialGraphResult SocialGraphResult::Picture(SocialPicture picture) {
  auto result = WithOutcome<SocialGraphResult>(SocialOutcome::Ok);
  result.picture = std::move(picture);
  return result;
}
SocialGraphResult SocialGraphResult::Cancelled() {
  return WithOutcome<SocialGraphResult>(SocialOutcome::Cancelled);
}
SocialGraphResult SocialGraphResult::Failed(std::string error) {
  return WithOutcome<SocialGraphResult>(SocialOutcome::Error, std::move(error));
}

SocialAppRequestResult SocialAppRequestResult::Sent(std::string request_id, std::vector<std::string> to) {
  auto result = WithOutcome<SocialAppRequestResult>(SocialOutcome::Ok);
  result.request_id = std::move(request_id);
  result.to = std::move(to);
  return result;
}
SocialAppRequestResult SocialAppRequestResult::Cancelled() {
  return WithOutcome<SocialAppRequestResult>(SocialOutcome::Cancelled);
}
SocialAppRequestResult SocialAppRequestResult::Failed(std::string error) {
  return WithOutcome<SocialAppRequestResult>(SocialOutcome::Error, std::move(error));
}

// The order of the tests is free: no path can match both bases.
SocialGraphPath ClassifySocialGraphPath(const std::string& path) {
  if (IsPathWithOptionalQuery(path, "/me")) return SocialGraphPath::Profile;
  if (IsPathWithOptionalQuery(path, "/me/picture")) return SocialGraphPath::Picture;
  return SocialGraphPath::Unsupported;
}

}  // namespace velmora
