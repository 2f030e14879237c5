/*
 * Builds the older portal's base address and signed forms from the current settings, the clock and
 * the logged-in user. FormBase takes the id from PortalState and hands it to AddSigning, which
 * reads the time, has SecretKey digest id, time and key, and appends both fields. The settings are
 * read anew at each call.
 */
#include "legacy/portal/api_entity.h"

#include <algorithm>

#include "legacy/portal/portal_state.h"
#include "legacy/portal/user_model.h"
#include "platform/codec/digest.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "web/api_linked.h"

namespace velmora {
namespace {

// Changes A to Z only, so the bytes of non-ASCII UTF-8 letters pass through whatever the locale.
std::string LowerAscii(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  return text;
}

// Requests and replies of a plain http base travel in the clear, the signature and the
// passwords of the login forms included. Said once per base address.
void WarnUnlessHttps(const std::string& base) {
  static std::string warned_for;
  if (LowerAscii(base.substr(0, 8)) == "https://" || base == warned_for) return;
  warned_for = base;
  Log::Warning("older portal: the base address " + base + " is not https; its forms and replies travel in the clear");
}

}  // namespace

std::string ApiEntity::linkServer() {
  std::string base = CurrentSettings().Get("portal.base_url");
  WarnUnlessHttps(base);
  return base;
}

std::string ApiEntity::key() { return CurrentSettings().Get("portal.key"); }

std::string ApiEntity::GetTimesTamp() { return APILinked::GetTimesTamp(); }

std::string ApiEntity::Hash(std::string_view text) { return Sha1Hex(text); }

std::string ApiEntity::SecretKey(std::string_view uid, std::string_view t) {
  std::string input = std::string(uid).append(t).append(key());
  // The digest is taken before lower-casing; as it is lower-case hex already, the outer call
  // alters just the id's capitals.
  return LowerAscii(std::string(uid) + "," + std::string(t) + "," + Hash(input));
}

void ApiEntity::AddSigning(HttpForm& form, std::string_view uid, ClockReads reads) {
  std::string signed_at = GetTimesTamp();
  std::string secret = SecretKey(uid, signed_at);
  form.Add("tokenTime", reads == ClockReads::Twice ? GetTimesTamp() : signed_at);
  form.Add("secret_key", std::move(secret));
}

std::optional<HttpForm> ApiEntity::FormBase() {
  if (!PortalState::User) return std::nullopt;
  HttpForm form;
  AddSigning(form, PortalState::User->idUser, ClockReads::Once);
  return form;
}

}  // namespace velmora
