#include "testing/local_web_service.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/url_encoding.h"

namespace velmora {
namespace {

// The path segments after "/<operation>/", decoded; empty when the path has no such part.
std::vector<std::string> SegmentsAfter(std::string_view path, std::string_view operation) {
  std::vector<std::string> segments;
  std::string marker(1, '/');
  marker.append(operation).push_back('/');
  size_t at = path.find(marker);
  if (at == std::string_view::npos) return segments;
  std::string_view rest = path.substr(at + marker.size());
  rest = rest.substr(0, rest.find('?'));
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    Expected<std::string> decoded = PercentDecode(rest.substr(0, slash));
    segments.push_back(decoded ? *decoded : std::string());
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return segments;
}

// Text inside a JSON string.
std::string JsonText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string Bootstrap(std::string_view name) {
  return std::string(R"({"error":false,"message":"","data":[{"User":[{"id":")") + kSampleAccountId +
         R"(","username":")" + JsonText(name) + R"(","coin":)" + std::to_string(kSampleAccountCoins) +
         R"(,"cash":"20","exp":"300","avatarid":"3","nbspin":"2","security":"k-sample","email":"","phone":"","level":"4","disableAds":"0"}]},)"
         R"({"Promotion":[]},{"Event":[]},{"Mission":[]},{"Dailybonus":[]},)"
         R"({"Luckywheel":[{"1":10,"2":20,"3":30,"4":40,"5":50,"6":60,"7":70,"8":80,"9":90,"10":100,"11":110,"12":120}]},)"
         R"({"Onlinecontinuous":[{"5 minutes":5,"30 minutes":30,"60 minutes":60,"120 minutes":120}]},)"
         R"({"Admininfo":[]},{"Exchange":[]},{"Cashratio":[]}]})";
}

}  // namespace

WebServicePeer::Handler SampleWebService() {
  return [](const WebServiceRequest& request) {
    const std::string& path = request.raw_path;
    if (std::vector<std::string> getdata = SegmentsAfter(path, "getdata"); getdata.size() >= 2) {
      return WebServiceReply::Json(Bootstrap(getdata[1]));
    }
    if (std::vector<std::string> language = SegmentsAfter(path, "changelanguage"); language.size() >= 2) {
      return WebServiceReply::Json(R"({"error":false,"message":"","data":[{"language":")" + JsonText(language[1]) +
                                   R"("}]})");
    }
    return WebServiceReply::Json(R"({"error":false,"message":"","data":[]})");
  };
}

}  // namespace velmora
