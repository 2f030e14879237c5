/*
 * Replaces small files whole and reads them back under a size cap. A write goes to a uniquely
 * named temporary in the target's own directory, which is flushed, closed and renamed over the
 * target, so a reader finds either the old or the new contents. Each failure after the temporary
 * exists goes through one cleanup lambda. The naming rule for temporaries is shared by the writer
 * and the leftover sweep, so the two must change together.
 */
#include "platform/runtime/small_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/runtime/log.h"

namespace velmora {

namespace {

// Temporaries are "<name>.tmp-" plus six characters from mkostemp.
std::string TemporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }

// A bare name such as "state" has an empty parent path, which can be neither opened nor listed, so
// "." stands in for it.
std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The empty check comes first because calling an empty std::function throws. Setting errno lets an
// injected failure take the same reporting path as a real one.
bool Injected(const WriteFault& fault, WriteStep step) {
  if (!fault || !fault(step)) return false;
  errno = EIO;
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error, const WriteFault& fault) {
  const std::filesystem::path directory = DirectoryOf(path);
  std::string temporary = (directory / (TemporaryPrefix(path) + "XXXXXX")).string();
  // mkostemp overwrites the six X characters in place, so from here `temporary` holds the real
  // name. An injected fault skips the call and creates no file.
  int fd = Injected(fault, WriteStep::CreateTemporary) ? -1 : mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("cannot create a temporary file in {}: {}", directory.string(),
                        std::strerror(errno));
    return false;
  }
  auto abandon = [&](std::string_view step) {
    // Saved first, since close and unlink may overwrite errno before the message is built.
    int cause = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    error = fmt::format("{} {}: {}", step, temporary, std::strerror(cause));
    return false;
  };

  // write may accept only part of the data: if 4 of 10 bytes go through, the next call starts at
  // offset 4 with 6 left. Empty contents skip the loop and produce an empty file.
  for (size_t done = 0; done < contents.size();) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return abandon("cannot write");
    done += static_cast<size_t>(n);
  }
  // The fault comes after the bytes are written, so a torn temporary exists to be cleaned.
  if (Injected(fault, WriteStep::Write)) return abandon("cannot write");
  // The flush must precede the rename, or a crash could leave the new name pointing at data that
  // never reached the disk.
  if (Injected(fault, WriteStep::Sync) || ::fsync(fd) != 0) return abandon("cannot flush");
  int closed = ::close(fd);
  // Marks the descriptor as gone, so that `abandon` does not close it a second time.
  fd = -1;
  if (closed != 0) return abandon("cannot close");
  if (Injected(fault, WriteStep::Rename) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    return abandon("cannot rename");
  }
  // Make the rename itself durable; the data is safe already, so a failure here is moot.
  int directory_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory_fd >= 0) {
    ::fsync(directory_fd);
    ::close(directory_fd);
  }
  return true;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  const std::string prefix = TemporaryPrefix(path);
  std::error_code ec;
  // Kept apart from `ec`, so a file that cannot be examined or removed does not end the scan.
  std::error_code remove_ec;
  for (std::filesystem::directory_iterator it(DirectoryOf(path), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    // For "state" the prefix has 10 characters, so only 16-character names such as
    // "state.tmp-a1B2c3" match.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && it->is_regular_file(remove_ec)) {
      std::filesystem::remove(it->path(), remove_ec);
    }
  }
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, size_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contents;
  char buffer[4096];
  while (in) {
    in.read(buffer, sizeof buffer);
    contents.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each block, so an oversized file is dropped at most one 4096-byte buffer past
    // the limit.
    if (contents.size() > max_bytes) return std::nullopt;
  }
  // The last short read sets eof and fail as a matter of course; only bad means a real read error.
  // An empty file therefore yields an empty string, not nullopt.
  if (in.bad()) return std::nullopt;
  return contents;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  std::error_code ec;
  // The error code is not examined: if the directory is still missing, creating the temporary
  // fails and gives the reason to log.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  if (WriteFileAtomically(path, contents, error)) return true;
  Log::Warning(error);
  return false;
}

}  // namespace velmora
