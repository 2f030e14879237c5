#pragma once
// The device's unique id: 128 random bits as 32 lower-case hex digits, made on the first
// start and kept in the file "device_id" of the data directory. A missing or damaged file
// gets a new id.

#include <filesystem>
#include <string>

namespace velmora {

inline constexpr const char* kDeviceIdFileName = "device_id";

std::string LoadOrCreateDeviceId(const std::filesystem::path& data_dir);

}  // namespace velmora
