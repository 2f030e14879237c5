/*
 * Loads typed preferences from a JSON file when the store is built and writes all of them back
 * when it is saved. On the way in, Load fetches the bytes, Decode turns them into entries and the
 * result seeds the base class; a file that fails either step is moved aside and the store starts
 * empty. On the way out, Persist encodes the entries and hands the text to the atomic writer. The
 * file is not read again after construction, so each successful save replaces whatever is on disk
 * by then.
 */
#include "platform/prefs/file_preference_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
using Entries = PreferenceStore::Entries;

// These words are part of the file format: renaming one makes files already saved with it
// unloadable.
constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kTextType = "text";

// The result of reading the file: its bytes, or nothing (no file), or why it failed.
struct FileRead {
  // Check this before `problem`, which is filled in for a missing file too. Only an existing file
  // with an empty `problem` has usable bytes.
  bool exists = false;
  std::string bytes;
  std::string problem;
};

FileRead ReadWholeFile(const std::filesystem::path& path) {
  FileRead read;
  // O_NONBLOCK: a FIFO put in the file's place must not hang the start-up.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is not a directory, so there is no file there either.
    // Other errors, such as missing permission, count as a file that cannot be read.
    read.exists = errno != ENOENT && errno != ENOTDIR;
    read.problem = std::strerror(errno);
    return read;
  }
  read.exists = true;
  // Type and size are taken from the open descriptor, so they describe the file being read even if
  // the path is replaced meanwhile.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    read.problem = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    read.problem = "not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > FilePreferenceStore::kMaxFileBytes) {
    read.problem = fmt::format("larger than {} bytes", FilePreferenceStore::kMaxFileBytes);
  } else {
    // The size has passed the limit by now, so this allocates 8 MiB at most. Bytes appended after
    // the check are not read.
    read.bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // One read may return less than asked for, so it repeats until the buffer is full, the file
    // ends or an error stops it.
    while (done < read.bytes.size()) {
      ssize_t n = ::read(fd, read.bytes.data() + done, read.bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        read.problem = std::strerror(errno);
        break;
      }
      if (n == 0) break;  // shrank while we read: parse what is there
      done += static_cast<size_t>(n);
    }
    read.bytes.resize(done);
  }
  ::close(fd);
  return read;
}

// Strict: one entry that is not exactly {"type", "value"} with a value of that type makes
// the whole file unloadable, so that it is kept aside whole rather than saved back in part.
// The reasons name keys but never quote values: a value may be a secret.
std::optional<Entries> Decode(const std::string& bytes, std::string& problem) {
  Json document;
  try {
    document = Json::parse(bytes);
  } catch (const Json::parse_error& error) {
    problem = fmt::format("not valid JSON (at byte {})", error.byte);
    return std::nullopt;
  }
  if (!document.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  Entries entries;
  for (const auto& [key, entry] : document.items()) {
    auto bad = [&, &key = key](std::string_view why) {
      problem = fmt::format("entry '{}': {}", key, why);
      return std::nullopt;
    };
    // Two members, with both names present, rules out extras. Presence is tested before indexing,
    // so the lookup does not meet a missing key.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value") ||
        !entry["type"].is_string()) {
      return bad("not {\"type\": ..., \"value\": ...}");
    }
    const std::string& type = entry["type"].get_ref<const std::string&>();
    const Json& value = entry["value"];
    if (type == kIntType) {
      // Comes first because the library's integer test also accepts unsigned numbers, and a huge
      // one would wrap when read as signed: 18446744073709551615 would turn into -1 and pass the
      // range check.
      if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
          return bad("int out of range");
        }
      } else if (value.is_number_integer()) {
        std::int64_t number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
          return bad("int out of range");
        }
      } else {
        // Fractions end up here, and so does 1.0, which the parser stores as a floating-point
        // number.
        return bad("int value is not an integer");
      }
      entries.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (type == kFloatType) {
      if (!value.is_number()) return bad("float value is not a number");
      double number = value.get<double>();
      // Checked as a double before narrowing, since converting a value beyond float's range is
      // undefined: 1e39 is refused, the largest float being about 3.4e38.
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return bad("float out of range");
      }
      entries.emplace(key, static_cast<float>(number));
    } else if (type == kTextType) {
      if (!value.is_string()) return bad("text value is not a string");
      entries.emplace(key, value.get<std::string>());
    } else {
      return bad("unknown type");
    }
  }
  return entries;
}

std::string Encode(const Entries& entries) {
  Json document = Json::object();
  for (const auto& [key, value] : entries) {
    Json& entry = document[key];
    if (const int* number = std::get_if<int>(&value)) {
      entry = {{"type", kIntType}, {"value", *number}};
    } else if (const float* real = std::get_if<float>(&value)) {
      // A finite float widens to the library's double without loss: 0.1f is written as
      // 0.10000000149011612 and narrows back to the same float.
      entry = {{"type", kFloatType}, {"value", *real}};
    } else {
      entry = {{"type", kTextType}, {"value", std::get<std::string>(value)}};
    }
  }
  // By default the library throws on text that is not UTF-8; the replace handler lets the save go
  // through with substitutes.
  return document.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

// Runs before the base class is constructed, so it is a free function that depends on nothing but
// the path.
Entries Load(const std::filesystem::path& file) {
  RemoveLeftoverTemporaries(file);
  FileRead read = ReadWholeFile(file);
  if (!read.exists) return {};
  std::string problem = read.problem;
  if (problem.empty()) {
    // A file that could not be read skips decoding and keeps its read error; otherwise Decode
    // supplies the reason used in the log line below.
    if (std::optional<Entries> entries = Decode(read.bytes, problem)) return std::move(*entries);
  }
  // One line whatever happens next, so a broken file is reported exactly once.
  std::filesystem::path aside = file;
  aside += FilePreferenceStore::kCorruptSuffix;
  // An earlier file under the aside name is replaced, so only the latest one is kept. The rename
  // fails if a directory holds that name and the source is a plain file.
  if (std::rename(file.c_str(), aside.c_str()) == 0) {
    Log::Warning(fmt::format("prefs: {} cannot be loaded ({}); kept as {}, starting empty",
                             file.string(), problem, aside.string()));
  } else {
    Log::Error(fmt::format("prefs: {} cannot be loaded ({}) nor moved aside ({}); starting empty, "
                           "the next save replaces it",
                           file.string(), problem, std::strerror(errno)));
  }
  return {};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(const std::filesystem::path& directory, WriteFault fault)
    : PreferenceStore(Load(directory / kFileName)),
      directory_(directory),
      file_(directory / kFileName),
      fault_(std::move(fault)) {}

FilePreferenceStore::~FilePreferenceStore() {
  // Has to happen here rather than in the base destructor: by then this class's Persist can no
  // longer be reached through a virtual call.
  if (HasUnsavedChanges()) Save();
}

bool FilePreferenceStore::Persist(const Entries& entries) {
  std::string text = Encode(entries);
  // Refuses to write what the next start would refuse to load; the file on disk stays as it was.
  if (text.size() > kMaxFileBytes) {
    Log::Error(fmt::format("prefs: not saved: {} bytes is more than the {} a file may hold",
                           text.size(), kMaxFileBytes));
    return false;
  }
  std::error_code ec;
  // A directory that already exists is not an error. Creating it only now means that a store
  // without changes leaves nothing behind.
  std::filesystem::create_directories(directory_, ec);
  if (ec) {
    Log::Error(fmt::format("prefs: not saved: cannot create {}: {}", directory_.string(), ec.message()));
    return false;
  }
  std::string error;
  if (!WriteFileAtomically(file_, text, error, fault_)) {
    Log::Error(fmt::format("prefs: not saved: {}", error));
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> DefaultDataDirectory(const EnvironmentLookup& environment) {
  std::filesystem::path base = UserBaseDirectory(environment, "XDG_DATA_HOME", ".local/share");
  if (base.empty()) {
    Log::Error("prefs: no data directory: neither XDG_DATA_HOME nor HOME is an absolute path");
    return std::nullopt;
  }
  std::filesystem::path directory = base / "velmora";
  std::error_code ec;
  // Created here as well as in Persist, so that an unusable location is reported before any store
  // is opened.
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    Log::Error(fmt::format("prefs: cannot create the data directory {}: {}", directory.string(), ec.message()));
    return std::nullopt;
  }
  return directory;
}

}  // namespace velmora
