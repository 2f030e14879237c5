#include "platform/http/http_form.h"

namespace velmora {
namespace {

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '*' || c == '-' || c == '.' || c == '_';
}

void AppendEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
}

}  // namespace

HttpForm& HttpForm::Add(std::string key, std::string value) {
  fields_.emplace_back(std::move(key), std::move(value));
  return *this;
}

std::string HttpForm::EncodedBody() const {
  std::string body;
  for (const Field& field : fields_) {
    if (!body.empty()) body += '&';
    AppendEncoded(body, field.first);
    body += '=';
    AppendEncoded(body, field.second);
  }
  return body;
}

}  // namespace velmora
