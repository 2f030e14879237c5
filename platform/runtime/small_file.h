#pragma once
// Small state files in the data directory (device id, pending purchases): read with a size
// limit, written so that a crash mid-write leaves either the old file or the new one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The whole file, or nothing when it is missing, unreadable or longer than `max_bytes`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t max_bytes);

// Writes `contents` to a temporary file beside `path`, flushes it and renames it over
// `path`; creates the parent directory when needed. False (and `path` untouched) on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace velmora
