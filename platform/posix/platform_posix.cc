// The platform interface on POSIX systems (everything but the launcher).
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/file_names.h"

namespace arrasto::platform {
namespace {

// Like the system calls of the Windows build, the name ends at its first
// zero byte.
std::string_view up_to_zero_byte(std::string_view name) {
  return name.substr(0, name.find('\0'));
}

std::string working_directory() {
  std::string buffer(4096, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

OpenFailure classify_open_error(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return OpenFailure::kNotFound;
    case EMFILE:
    case ENFILE:
      return OpenFailure::kTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return OpenFailure::kAccessDenied;
    case ENXIO:
    case ENODEV:
      return OpenFailure::kNoDevice;
    case EEXIST:
      return OpenFailure::kExists;
    case ENAMETOOLONG:
    case EINVAL:
      return OpenFailure::kBadName;
    default:
      return OpenFailure::kOther;
  }
}

bool refused_for_writing(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

std::atomic<bool (*)()> interruption_check = nullptr;

// Whether a call that a signal interrupted is to be tried again.
bool retry_after_interrupt() {
  if (errno != EINTR) return false;
  const auto check = interruption_check.load();
  if (check == nullptr || !check()) return true;
  errno = EINTR;
  return false;
}

int open_retrying_interrupts(const char* path, int flags) {
  int fd;
  do {
    fd = open(path, flags | O_CLOEXEC, 0666);
  } while (fd < 0 && retry_after_interrupt());
  return fd;
}

// A file that a unit opens never takes the number of standard input, output
// or error when one of them was closed at start: console records would
// otherwise land in that file.
int above_standard_streams(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int saved_errno = errno;
  close(fd);
  errno = saved_errno;
  return moved;
}

// The files on disk that this process holds through open_read_write. A
// handle of the Windows build shares its file for reading only, so a second
// open of the same file for writing is refused and only its read-only retry
// succeeds; POSIX has no such sharing, so it is kept here. Without it, two
// units on one file (a curve file name that comes out equal to the
// trajectory file name) would write over each other's records.
struct HeldFile {
  dev_t device;
  ino_t inode;
  bool denies_writers;  // shares reading only
};

// Threads of a host process (the Python module's) open and close files at
// once: every use of the table holds this lock, and the look for a holder
// and the entry of the new handle happen under one hold, so that two opens
// of one file cannot both find it free.
std::mutex& held_files_lock() {
  static std::mutex lock;
  return lock;
}

std::map<int, HeldFile>& held_files() {
  static std::map<int, HeldFile> files;
  return files;
}

// Called with held_files_lock() held.
bool held_against_writers(const struct stat& status) {
  for (const auto& [fd, held] : held_files()) {
    if (held.denies_writers && held.device == status.st_dev && held.inode == status.st_ino) {
      return true;
    }
  }
  return false;
}

OpenResult failed(int error) {
  OpenResult result;
  result.failure = classify_open_error(error);
  result.system_error = error;
  return result;
}

// strerror_r comes in two forms: the XSI one fills the buffer, the GNU one
// may return a text of its own.
[[maybe_unused]] const char* error_text_of(int returned, const char* buffer) {
  return returned == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* error_text_of(const char* returned, const char*) {
  return returned;
}

}  // namespace

std::string file_name_text(std::string_view name) { return utf8_file_name(name); }

// gnuplot opens a name's bytes as they are, whatever its encoding setting.
bool file_name_text_is_utf8(std::string_view) { return false; }

std::string full_path_name(std::string_view name) {
  name = up_to_zero_byte(name);
  if (name.empty()) return {};
  std::string path = utf8_file_name(name);
  if (path.front() != '/') {
    const std::string directory = working_directory();
    if (directory.empty()) return {};
    path = lexical_full_path(directory, path);
  } else {
    path = lexical_full_path("/", path);
  }
  if (utf8_length(path) > kMaxPathLength) return {};
  return path;
}

std::string absolute_file_name(std::string_view name) {
  name = up_to_zero_byte(name);
  if (name.empty()) return {};
  std::string path = utf8_file_name(name);
  if (path.front() == '/') return path;
  while (path.starts_with("./")) path.erase(0, 2);
  std::string directory = working_directory();
  if (directory.empty()) return {};
  if (directory.back() != '/') directory += '/';
  return directory + path;
}

OpenResult open_read_write(const std::string& path, bool create_missing) {
  const std::string system_name = utf8_file_name(up_to_zero_byte(path));
  const int create = create_missing ? O_CREAT : 0;
  bool read_only = false;
  int fd = open_retrying_interrupts(system_name.c_str(), O_RDWR | create);
  if (fd < 0 && refused_for_writing(errno)) {
    // Still O_CREAT: where a missing file may not be created, the open
    // fails for access, as it does without the retry.
    fd = open_retrying_interrupts(system_name.c_str(), O_RDONLY | create);
    read_only = true;
  }
  if (fd < 0) return failed(errno);
  fd = above_standard_streams(fd);
  if (fd < 0) return failed(errno);

  struct stat status {};
  if (fstat(fd, &status) != 0) {
    const int error = errno;
    close(fd);
    return failed(error);
  }
  if (S_ISDIR(status.st_mode)) {
    // A directory read-only would open, but it is never a file to use.
    close(fd);
    return failed(EISDIR);
  }
  const bool disk_file = S_ISREG(status.st_mode);
  bool shares_writing = false;
  std::unique_lock<std::mutex> table_hold(held_files_lock(), std::defer_lock);
  if (disk_file) table_hold.lock();
  if (disk_file && !read_only && held_against_writers(status)) {
    // The sharing violation's retry: reading only, sharing reading and
    // writing. Such a handle keeps nobody out, so the table may change
    // meanwhile; the lock is not held over an open that may block.
    table_hold.unlock();
    close(fd);
    fd = open_retrying_interrupts(system_name.c_str(), O_RDONLY);
    if (fd < 0) return failed(errno);
    fd = above_standard_streams(fd);
    if (fd < 0) return failed(errno);
    read_only = true;
    shares_writing = true;
    table_hold.lock();
  }
  if (disk_file) held_files()[fd] = {status.st_dev, status.st_ino, !shares_writing};

  OpenResult result;
  result.handle = fd;
  result.read_only = read_only;
  result.disk_file = disk_file;
  return result;
}

void set_interruption_check(bool (*check)()) { interruption_check = check; }

OpenResult open_for_reading(const std::string& path) {
  const std::string system_name = utf8_file_name(up_to_zero_byte(path));
  int fd = open_retrying_interrupts(system_name.c_str(), O_RDONLY);
  if (fd < 0) return failed(errno);
  fd = above_standard_streams(fd);
  if (fd < 0) return failed(errno);
  struct stat status {};
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    close(fd);
    return failed(error);
  }
  OpenResult result;
  result.handle = fd;
  result.read_only = true;
  result.disk_file = S_ISREG(status.st_mode);
  return result;
}

bool replace_file(const std::string& from, const std::string& to) {
  const std::string target = utf8_file_name(up_to_zero_byte(to));
  // A rename ignores the mode of the file it replaces. A file that nobody
  // may write was made read-only to keep it, as Windows keeps one.
  struct stat status {};
  if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return rename(utf8_file_name(up_to_zero_byte(from)).c_str(), target.c_str()) == 0;
}

bool remove_file(const std::string& path) {
  return unlink(utf8_file_name(up_to_zero_byte(path)).c_str()) == 0;
}

OpenResult create_new_file(const std::string& path) {
  const std::string system_name = utf8_file_name(up_to_zero_byte(path));
  int fd = open_retrying_interrupts(system_name.c_str(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  fd = above_standard_streams(fd);
  if (fd < 0) return failed(errno);
  OpenResult result;
  result.handle = fd;
  return result;
}

std::uint64_t unpredictable_bits() {
  std::uint64_t bits = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&bits);
  std::size_t filled = 0;
  while (filled < sizeof bits) {
    const ssize_t got = getrandom(bytes + filled, sizeof bits - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) std::abort();  // no randomness at all: never guess a name
    filled += static_cast<std::size_t>(got);
  }
  return bits;
}

std::string make_private_directory() {
  std::string base = environment_value("TMPDIR");
  if (base.empty() || base.front() != '/') base = "/tmp";
  if (base.back() != '/') base += '/';
  std::string name = base + "arrasto.XXXXXX";
  // mkdtemp makes it with mode 0700.
  if (mkdtemp(name.data()) == nullptr) return {};
  return name;
}

bool remove_directory(const std::string& path) {
  return rmdir(utf8_file_name(up_to_zero_byte(path)).c_str()) == 0;
}

bool file_identity(const std::string& path, FileIdentity& identity) {
  struct stat status {};
  if (stat(utf8_file_name(up_to_zero_byte(path)).c_str(), &status) != 0) return false;
  identity.volume = static_cast<std::uint64_t>(status.st_dev);
  identity.index = static_cast<std::uint64_t>(status.st_ino);
  return true;
}

bool file_identity(FileHandle handle, FileIdentity& identity) {
  struct stat status {};
  if (handle < 0 || fstat(static_cast<int>(handle), &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return false;
  }
  identity.volume = static_cast<std::uint64_t>(status.st_dev);
  identity.index = static_cast<std::uint64_t>(status.st_ino);
  return true;
}

std::ptrdiff_t read_chunk(FileHandle file, char* buffer, std::size_t size) {
  ssize_t count;
  do {
    count = read(static_cast<int>(file), buffer, size);
  } while (count < 0 && retry_after_interrupt());
  return count;
}

namespace {

// One write in all usual cases; a short write (a signal, a pipe) goes on
// with the rest, and the next write then reports why it stopped.
bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = write(fd, data, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (count == 0) {
      errno = EIO;
      return false;
    }
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

// A pipe whose reader has gone refuses the write (EPIPE) like a full disk
// does, so that the run ends with its diagnostic rather than being killed by
// SIGPIPE. The signal is held back for a writing thread from its first write
// on: once, not around every write, since every record is a write. Launched
// programs start with the signal mask this process started with.
void hold_back_broken_pipe_signal() {
  thread_local const bool held = [] {
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    return pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr) == 0;
  }();
  static_cast<void>(held);
}

bool write_bytes(FileHandle file, const char* data, std::size_t size) {
  hold_back_broken_pipe_signal();
  return write_all(static_cast<int>(file), data, size);
}

bool set_end_of_file_here(FileHandle file) {
  const int fd = static_cast<int>(file);
  const off_t here = lseek(fd, 0, SEEK_CUR);
  if (here < 0) return false;
  int status;
  do {
    status = ftruncate(fd, here);
  } while (status != 0 && errno == EINTR);
  return status == 0;
}

bool close_file(FileHandle file) {
  {
    // Out of the table before the number is free for another open.
    const std::lock_guard<std::mutex> table_hold(held_files_lock());
    held_files().erase(static_cast<int>(file));
  }
  // On Linux the descriptor is released even when close is interrupted, so
  // an interruption is no failure (and must not be retried).
  return close(static_cast<int>(file)) == 0 || errno == EINTR;
}

FileHandle standard_input() { return STDIN_FILENO; }
FileHandle standard_output() { return STDOUT_FILENO; }
FileHandle standard_error() { return STDERR_FILENO; }

bool handle_usable(FileHandle handle) {
  return handle >= 0 && fcntl(static_cast<int>(handle), F_GETFD) != -1;
}

bool is_terminal(FileHandle handle) {
  return handle >= 0 && isatty(static_cast<int>(handle)) == 1;
}

namespace {

// `name` as the system takes it.
bool system_name_is_directory(const std::string& name) {
  struct stat status {};
  return stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool make_directories(const std::string& path) {
  const std::string name = utf8_file_name(up_to_zero_byte(path));
  if (name.empty()) return false;
  // Every directory from the top down; the ones that exist stay as they are.
  for (std::size_t slash = name.find('/', 1); ; slash = name.find('/', slash + 1)) {
    const std::string part = name.substr(0, slash);
    if (!part.empty() && part.back() != '/' && !system_name_is_directory(part) &&
        mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) break;
  }
  return system_name_is_directory(name);
}

bool is_directory(const std::string& path) {
  return system_name_is_directory(utf8_file_name(up_to_zero_byte(path)));
}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::string environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

int last_system_error() { return errno; }

std::string system_error_text(int error) {
  char buffer[256] = {};
  const char* text = error_text_of(strerror_r(error, buffer, sizeof buffer), buffer);
  std::string line = text != nullptr ? text : "Unknown error " + std::to_string(error);
  line += "\r\n";
  return line;
}

}  // namespace arrasto::platform
