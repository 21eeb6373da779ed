#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

namespace fs = std::filesystem;

class PosixPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/arrasto-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    saved_cwd_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(saved_cwd_);
    fs::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string content(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  fs::path saved_cwd_;
};

// A name written into the plot script reads as the name the file got.
TEST(PosixFileNameTextTest, NamesAsTheFilesWereNamed) {
  EXPECT_EQ(file_name_text("set out './Saida/Curva_A\xE7" "a\xED.png'"),
            "set out './Saida/Curva_A\xC3\xA7" "a\xC3\xAD.png'");
  EXPECT_EQ(file_name_text("plot './Saida/Curva_a.txt'"), "plot './Saida/Curva_a.txt'");
}

TEST_F(PosixPlatformTest, FullPathOfRelativeNamesJoinsTheWorkingDirectory) {
  EXPECT_EQ(full_path_name("./Entrada/caso1.txt"), path("Entrada/caso1.txt"));
  EXPECT_EQ(full_path_name("Saida/../dados.txt"), path("dados.txt"));
  // Windows-1252 in, UTF-8 out.
  EXPECT_EQ(full_path_name("Curva_trajet\xF3ria_a.txt"),
            path("Curva_trajet\xC3\xB3ria_a.txt"));
  // The name ends at a zero byte, as a C string does.
  EXPECT_EQ(full_path_name(std::string("a.txt\0b.txt", 11)), path("a.txt"));
  EXPECT_EQ(full_path_name(""), "");
}

// "/" followed by `count` copies of `part`.
std::string root_and(int count, const std::string& part) {
  std::string name = "/";
  for (int i = 0; i < count; ++i) name += part;
  return name;
}

TEST_F(PosixPlatformTest, FullPathLongerThan256CharactersIsEmpty) {
  EXPECT_EQ(full_path_name(root_and(255, "a")), root_and(255, "a"));
  EXPECT_EQ(full_path_name(root_and(256, "a")), "");
  // 201 characters in 401 bytes: the limit counts characters.
  EXPECT_EQ(full_path_name(root_and(200, "\xF3")), root_and(200, "\xC3\xB3"));
}

TEST_F(PosixPlatformTest, OpenCreatesMissingFileWithoutTouchingExistingOnes) {
  std::ofstream(path("old.txt")) << "old content";
  for (const char* name : {"new.txt", "old.txt"}) {
    const OpenResult opened = open_read_write(path(name));
    ASSERT_EQ(opened.failure, OpenFailure::kNone) << name;
    EXPECT_FALSE(opened.read_only);
    EXPECT_TRUE(opened.disk_file);
    EXPECT_GT(opened.handle, 2);
    EXPECT_TRUE(close_file(opened.handle));
  }
  EXPECT_EQ(content(path("new.txt")), "");
  EXPECT_EQ(content(path("old.txt")), "old content");
}

TEST_F(PosixPlatformTest, OpenConvertsTheNameToUtf8) {
  const OpenResult opened = open_read_write(path("trajet\xF3ria.txt"));
  ASSERT_EQ(opened.failure, OpenFailure::kNone);
  close_file(opened.handle);
  EXPECT_TRUE(fs::exists(path("trajet\xC3\xB3ria.txt")));
}

struct OpenFailureCase {
  const char* why;
  std::string name;
  OpenFailure failure;
  int system_error;
};

TEST_F(PosixPlatformTest, OpenFailuresAreSortedByTheSystemError) {
  std::ofstream(path("plain.txt")) << "x";
  fs::create_directory(path("dir"));
  fs::create_symlink(path("loop"), path("loop"));

  // A socket cannot be opened as a file: ENXIO.
  const int socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket_fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = path("sock");
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(bind(socket_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const OpenFailureCase cases[] = {
      {"missing directory", path("Saida/Curva_a.txt"), OpenFailure::kNotFound, ENOENT},
      {"file used as directory", path("plain.txt/a.txt"), OpenFailure::kNotFound, ENOTDIR},
      {"directory", path("dir"), OpenFailure::kAccessDenied, EISDIR},
      {"name ending in a slash", path("new/"), OpenFailure::kAccessDenied, EISDIR},
      {"name part too long", path(std::string(300, 'n')), OpenFailure::kBadName, ENAMETOOLONG},
      {"unix socket", socket_path, OpenFailure::kNoDevice, ENXIO},
      {"link loop", path("loop"), OpenFailure::kOther, ELOOP},
  };
  for (const OpenFailureCase& c : cases) {
    const OpenResult opened = open_read_write(c.name);
    EXPECT_EQ(opened.failure, c.failure) << c.why;
    EXPECT_EQ(opened.system_error, c.system_error) << c.why;
    EXPECT_EQ(opened.handle, kInvalidHandle) << c.why;
  }
  close(socket_fd);
  EXPECT_FALSE(fs::exists(path("Saida")));
  EXPECT_FALSE(fs::exists(path("new")));
}

// Child-process bodies: exit 0 when the platform behaved.
[[noreturn]] void open_with_no_descriptors_left(const std::string& file) {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_NOFILE, &none);
  const OpenResult opened = open_read_write(file);
  const bool ok =
      opened.failure == OpenFailure::kTooManyFiles && opened.system_error == EMFILE;
  std::_Exit(ok ? 0 : 1);
}

[[noreturn]] void open_with_standard_output_closed(const std::string& file) {
  close(STDOUT_FILENO);
  const OpenResult opened = open_read_write(file);
  const bool ok = opened.failure == OpenFailure::kNone && opened.handle > 2 &&
                  !handle_usable(standard_output());
  std::_Exit(ok ? 0 : 1);
}

TEST_F(PosixPlatformTest, TooManyOpenFiles) {
  EXPECT_EXIT(open_with_no_descriptors_left(path("f.txt")),
              ::testing::ExitedWithCode(0), "");
}

// Root may write any file its permissions forbid, but not a read-only sysfs
// attribute.
std::string unwritable_file(const std::string& candidate) {
  chmod(candidate.c_str(), 0444);
  if (access(candidate.c_str(), W_OK) != 0) return candidate;
  const char* attribute = "/sys/devices/system/cpu/online";
  if (access(attribute, R_OK) == 0 && open(attribute, O_WRONLY) < 0 && errno == EACCES) {
    return attribute;
  }
  return {};
}

TEST_F(PosixPlatformTest, FileRefusedForWritingOpensReadOnly) {
  std::ofstream(path("locked.txt")) << "kept\n";
  const std::string file = unwritable_file(path("locked.txt"));
  if (file.empty()) GTEST_SKIP() << "no file here that this user cannot write";
  const OpenResult opened = open_read_write(file);
  ASSERT_EQ(opened.failure, OpenFailure::kNone);
  EXPECT_TRUE(opened.read_only);
  char buffer[8];
  EXPECT_GT(read_chunk(opened.handle, buffer, sizeof buffer), 0);
  EXPECT_FALSE(write_bytes(opened.handle, "x\r\n", 3));
  close_file(opened.handle);
}

// As with the Windows build's sharing: while one handle may write a file, a
// second open of it (by any name) is read-only, so two units never write
// over each other's records. Other files, and the file once released, open
// for writing as usual.
TEST_F(PosixPlatformTest, FileHeldForWritingOpensReadOnlyAgain) {
  std::ofstream(path("f.txt")) << "old";
  ASSERT_EQ(link(path("f.txt").c_str(), path("g.txt").c_str()), 0);
  const OpenResult first = open_read_write(path("f.txt"));
  ASSERT_EQ(first.failure, OpenFailure::kNone);
  EXPECT_FALSE(first.read_only);

  for (const char* name : {"f.txt", "g.txt"}) {
    const OpenResult again = open_read_write(path(name));
    ASSERT_EQ(again.failure, OpenFailure::kNone) << name;
    EXPECT_TRUE(again.read_only) << name;
    EXPECT_FALSE(write_bytes(again.handle, "x\r\n", 3)) << name;
    EXPECT_TRUE(close_file(again.handle));
  }
  const OpenResult other = open_read_write(path("other.txt"));
  EXPECT_FALSE(other.read_only);
  EXPECT_TRUE(close_file(other.handle));
  EXPECT_TRUE(close_file(first.handle));

  const OpenResult released = open_read_write(path("g.txt"));
  EXPECT_FALSE(released.read_only);
  EXPECT_TRUE(close_file(released.handle));
  EXPECT_EQ(content(path("f.txt")), "old");
}

// The table of held files is shared by every thread that opens one (the
// Python module's threads import designs and read cases at once). Threads
// that open and close files over and over, some of them the same file,
// leave the table as they found it: every file opens for writing again.
TEST_F(PosixPlatformTest, HeldFilesStayRightUnderManyThreads) {
  constexpr int kRounds = 2000;
  const std::vector<std::string> files = {path("a.txt"), path("b.txt"), path("c.txt"),
                                          path("d.txt")};
  std::vector<std::thread> threads;
  std::atomic<int> failures = 0;
  // Two threads on each file: the second open of one is read-only.
  for (int t = 0; t < 8; ++t) {
    const std::string& name = files[static_cast<std::size_t>(t) % files.size()];
    threads.emplace_back([name, &failures] {
      for (int round = 0; round < kRounds; ++round) {
        const OpenResult opened = open_read_write(name);
        if (opened.failure != OpenFailure::kNone || !close_file(opened.handle)) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  for (const std::string& name : files) {
    const OpenResult opened = open_read_write(name);
    ASSERT_EQ(opened.failure, OpenFailure::kNone);
    EXPECT_FALSE(opened.read_only) << name << " is still held";
    EXPECT_TRUE(close_file(opened.handle));
  }
}

// Of two handles opened at once on one file, one at most may write it.
TEST_F(PosixPlatformTest, ThreadsOpeningOneFileNeverBothWrite) {
  constexpr int kRounds = 2000;
  int both_write = 0;
  for (int round = 0; round < kRounds; ++round) {
    OpenResult opened[2];
    std::thread other([&] { opened[1] = open_read_write(path("one.txt")); });
    opened[0] = open_read_write(path("one.txt"));
    other.join();
    if (!opened[0].read_only && !opened[1].read_only) ++both_write;
    for (const OpenResult& each : opened) close_file(each.handle);
  }
  EXPECT_EQ(both_write, 0);
}

TEST_F(PosixPlatformTest, DevicesAreNoDiskFiles) {
  const OpenResult opened = open_read_write("/dev/null");
  ASSERT_EQ(opened.failure, OpenFailure::kNone);
  EXPECT_FALSE(opened.disk_file);
  close_file(opened.handle);
}

TEST_F(PosixPlatformTest, WriteSetEndAndRead) {
  std::ofstream(path("f.txt")) << "0123456789";
  OpenResult opened = open_read_write(path("f.txt"));
  ASSERT_EQ(opened.failure, OpenFailure::kNone);
  ASSERT_TRUE(write_bytes(opened.handle, "ab\r\n", 4));
  EXPECT_EQ(content(path("f.txt")), "ab\r\n456789");
  ASSERT_TRUE(set_end_of_file_here(opened.handle));
  EXPECT_EQ(content(path("f.txt")), "ab\r\n");
  EXPECT_TRUE(close_file(opened.handle));

  opened = open_read_write(path("f.txt"));
  char buffer[16];
  EXPECT_EQ(read_chunk(opened.handle, buffer, sizeof buffer), 4);
  EXPECT_EQ(read_chunk(opened.handle, buffer, sizeof buffer), 0);
  close_file(opened.handle);
}

TEST_F(PosixPlatformTest, RefusedWriteKeepsTheSystemError) {
  const OpenResult opened = open_read_write("/dev/full");
  ASSERT_EQ(opened.failure, OpenFailure::kNone);
  EXPECT_FALSE(write_bytes(opened.handle, "x\r\n", 3));
  EXPECT_EQ(last_system_error(), ENOSPC);
  close_file(opened.handle);
}

// Child-process body: a write into a pipe whose reader has gone is refused
// like any other write (EPIPE), and the process is not ended by the signal,
// also on a later write.
[[noreturn]] void write_to_pipe_without_reader() {
  std::signal(SIGPIPE, SIG_DFL);
  int ends[2];
  if (pipe(ends) != 0) std::_Exit(2);
  close(ends[0]);
  const bool first_refused = !write_bytes(ends[1], "x\r\n", 3) && last_system_error() == EPIPE;
  const bool again_refused = !write_bytes(ends[1], "y\r\n", 3) && last_system_error() == EPIPE;
  std::_Exit(first_refused && again_refused ? 0 : 1);
}

TEST_F(PosixPlatformTest, WriteToPipeWithoutReaderIsRefusedNotFatal) {
  EXPECT_EXIT(write_to_pipe_without_reader(), ::testing::ExitedWithCode(0), "");
}

// Console records would otherwise land in the unit's file.
TEST_F(PosixPlatformTest, UnitFilesNeverTakeAClosedStandardStream) {
  EXPECT_EXIT(open_with_standard_output_closed(path("f.txt")),
              ::testing::ExitedWithCode(0), "");
}

TEST(PosixStandardStreamsTest, UsableOnlyWhileOpen) {
  EXPECT_TRUE(handle_usable(standard_error()));
  const int fd = dup(STDERR_FILENO);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(handle_usable(fd));
  close(fd);
  EXPECT_FALSE(handle_usable(fd));
  EXPECT_FALSE(handle_usable(kInvalidHandle));
}

TEST(PosixSystemErrorTextTest, SystemTextWithCrLf) {
  // python3 -c "import os; print(os.strerror(2), os.strerror(28))"
  EXPECT_EQ(system_error_text(ENOENT), "No such file or directory\r\n");
  EXPECT_EQ(system_error_text(ENOSPC), "No space left on device\r\n");
}

}  // namespace
}  // namespace arrasto::platform
