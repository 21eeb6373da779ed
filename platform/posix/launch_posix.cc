#include "platform/posix/launch_posix.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix/console_events_posix.h"
#include "platform/file_names.h"

extern char** environ;

namespace arrasto::platform {
namespace posix {
namespace {

constexpr std::string_view kBlanks = " \t";

// Where `program` is found on PATH (itself when it holds a slash); empty
// when it is not there.
std::string path_of(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    return access(program.c_str(), X_OK) == 0 ? program : std::string();
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate += '/';
    candidate += program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

bool found_on_path(const std::string& program) { return !path_of(program).empty(); }

std::int32_t wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) == -1) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::string_view command_text(const char* text, std::size_t n) {
  std::string_view field(text, n);
  field = field.substr(0, field.find('\0'));
  const std::size_t last = field.find_last_not_of(' ');
  return last == std::string_view::npos ? field.substr(0, 0) : field.substr(0, last + 1);
}

std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t start = line.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const std::size_t end = line.find_first_of(kBlanks, start);
    words.emplace_back(line.substr(start, end - start));
    start = line.find_first_not_of(kBlanks, end);
  }
  return words;
}

bool names_text_editor(std::string_view first_word) {
  constexpr std::string_view kNotepad = "notepad";
  return std::equal(first_word.begin(), first_word.end(), kNotepad.begin(), kNotepad.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

std::vector<std::string> choose_editor(const char* visual, const char* editor,
                                       const std::function<bool(const std::string&)>& on_path) {
  for (const char* setting : {visual, editor}) {
    if (setting == nullptr) continue;
    std::vector<std::string> words = split_words(setting);
    if (!words.empty()) return words;
  }
  for (const char* fallback : {"editor", "nano", "vi"}) {
    if (on_path(fallback)) return {fallback};
  }
  return {};
}

std::vector<std::string> command_argv(std::string_view line,
                                      const std::function<std::vector<std::string>()>& editor) {
  const std::size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  const std::size_t end = line.find_first_of(kBlanks, start);
  const std::string_view first = line.substr(start, end - start);

  if (names_text_editor(first)) {
    std::vector<std::string> argv = editor();
    if (argv.empty()) return {};
    const std::size_t file = line.find_first_not_of(kBlanks, end);
    if (file != std::string_view::npos) argv.emplace_back(line.substr(file));
    return argv;
  }

  std::vector<std::string> argv = split_words(line);
  std::replace(argv.front().begin(), argv.front().end(), '\\', '/');
  return argv;
}

}  // namespace posix

std::int32_t launch_and_wait(const char* text, std::size_t n) {
  // The names in the line reach the system as the file units give them.
  const std::string line = utf8_file_name(posix::command_text(text, n));
  std::vector<std::string> words = posix::command_argv(line, [] {
    return posix::choose_editor(std::getenv("VISUAL"), std::getenv("EDITOR"),
                                posix::found_on_path);
  });
  if (words.empty()) return -1;

  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // No fork of this process: the child cannot run any of the program's code
  // when its program cannot be started; the spawn reports that instead.
  // The child starts with the signal mask this process started with: the
  // console events are blocked here, but not for the launched program.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return -1;
  pid_t child = 0;
  const bool spawned = posix::give_start_up_signal_mask(attributes) &&
                       posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(),
                                    environ) == 0;
  posix_spawnattr_destroy(&attributes);
  if (!spawned) return -1;
  return posix::wait_for(child);
}

std::string find_program_on_path(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (std::string path = posix::path_of(name); !path.empty()) return path;
  }
  return {};
}

std::int32_t run_program(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  for (const std::string& arg : args) words.push_back(utf8_file_name(arg));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  pid_t child = 0;
  const bool spawned =
      posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO) == 0 &&
      posix::give_start_up_signal_mask(attributes) &&
      posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return -1;
  return posix::wait_for(child);
}

}  // namespace arrasto::platform
