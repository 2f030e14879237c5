/*
 * Reads the stored device id and returns it when it is well formed; otherwise makes a random one,
 * tries to store it and returns it either way. A failed write therefore costs the id's permanence
 * but not the start of the app.
 */
#include "platform/device/device_id.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "platform/runtime/log.h"
#include "platform/runtime/small_file.h"

namespace velmora {
namespace {

constexpr size_t kIdLength = 32;

bool IsDeviceId(const std::string& text) {
  return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string NewDeviceId() {
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = random();
    // Takes the lowest four bits first, so 0x1234abcd becomes "dcba4321"; four words of eight
    // digits give the 32.
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id.push_back(kHex[bits & 0xf]);
  }
  return id;
}

}  // namespace

std::string LoadOrCreateDeviceId(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kDeviceIdFileName;
  // The two extra bytes leave room for a CR LF after the id.
  std::optional<std::string> stored = ReadSmallFile(path, kIdLength + 2);
  if (stored) {
    while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r')) stored->pop_back();
    if (IsDeviceId(*stored)) return *stored;
  }
  std::error_code ec;
  // A first start has no file and stays silent; a file that exists but gave no usable id is worth
  // a warning.
  if (stored || std::filesystem::exists(path, ec)) {
    Log::Warning("device: " + path.string() + " holds no valid id; making a new one");
  }
  std::string id = NewDeviceId();
  if (!WriteFileAtomically(path, id + "\n")) {
    Log::Warning("device: cannot write " + path.string() + "; the id lasts for this run only");
  }
  return id;
}

}  // namespace velmora
