#pragma once
// Small state files in the data directory (preferences, device id, open purchases): read
// with a size limit, and replaced so that a crash at any moment leaves either the old file
// or the new one, never a torn mix (write a temporary file beside it, flush it to the
// disk, rename it over the old one, flush the directory).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The whole file, or nothing when it is missing, unreadable or longer than `max_bytes`.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t max_bytes);


// The steps of an atomic write, in order.
enum class WriteStep { CreateTemporary, Write, Sync, Rename };

// A test hook: returns true to make the given step fail as if the system had refused it.
using WriteFault = std::function<bool(WriteStep)>;

// Replaces `path` (in an existing directory) with `contents`. The new file is readable by
// its owner only. On failure returns false with the reason in `error`; the old file is
// untouched and the temporary is removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error, const WriteFault& fault = {});

// Removes the temporaries that writes of `path` left behind when the process died mid-way.
// Only for a file that no other writer is saving at the same time.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);


// The same, creating the parent directory when needed; the reason of a failure is logged.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

}  // namespace velmora
