// The platform interface inside a web page (the WebAssembly build): the page
// hands the core its case as text and takes its results from memory, so there
// are no files, no other programs, no console and no signals. Every request
// for one fails the way a system without it would answer.
#include <cerrno>
#include <cstdint>
#include <random>

#include "platform/platform.h"

namespace arrasto::platform {

std::string full_path_name(std::string_view name) { return std::string(name); }

std::string file_name_text(std::string_view name) { return std::string(name); }

OpenResult create_new_file(const std::string& path) { return open_read_write(path, true); }

// The page writes no file and names none: only the interface's shape.
std::uint64_t unpredictable_bits() {
  std::random_device source;
  return (static_cast<std::uint64_t>(source()) << 32) | source();
}

std::string make_private_directory() { return {}; }
bool remove_directory(const std::string&) { return false; }

OpenResult open_read_write(const std::string&, bool) {
  OpenResult result;
  result.failure = OpenFailure::kNotFound;
  result.system_error = ENOENT;
  return result;
}

std::ptrdiff_t read_chunk(FileHandle, char*, std::size_t) { return -1; }
bool write_bytes(FileHandle, const char*, std::size_t) { return false; }
bool set_end_of_file_here(FileHandle) { return false; }
bool close_file(FileHandle) { return true; }

FileHandle standard_input() { return kInvalidHandle; }
FileHandle standard_output() { return kInvalidHandle; }
FileHandle standard_error() { return kInvalidHandle; }
bool handle_usable(FileHandle handle) { return handle != kInvalidHandle; }
bool is_terminal(FileHandle) { return false; }

bool make_directories(const std::string&) { return false; }
bool is_directory(const std::string&) { return false; }
std::string find_program_on_path(const std::vector<std::string>&) { return {}; }
std::int32_t run_program(const std::string&, const std::vector<std::string>&) { return -1; }
std::string environment_value(const char*) { return {}; }
int last_system_error() { return ENOENT; }
std::string system_error_text(int) { return "no files in a web page"; }
std::int32_t launch_and_wait(const char*, std::size_t) { return -1; }

bool capture_frames(std::vector<StackFrame>& frames, std::size_t) {
  frames.clear();
  return false;
}

void watch_console_events(ConsoleEventHandler) {}
int console_event_exit_status(ConsoleEvent) { return 130; }
bool console_event_arrived() { return false; }
unsigned attached_console_processes() { return 0; }
void wait_for_enter() {}

}  // namespace arrasto::platform
