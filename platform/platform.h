// What the services need from the operating system, behind one interface.
//
// Two implementations: platform/posix/ and platform/win32/. Each function maps
// onto one system call (or a short fixed sequence of them) on Windows, so the
// services above stay the same on both systems. Nothing outside platform/
// includes an operating-system header.
#ifndef ARRASTO_PLATFORM_PLATFORM_H_
#define ARRASTO_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace arrasto::platform {

// An open file or standard stream. Win32: a HANDLE; POSIX: a descriptor.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kInvalidHandle = -1;

// The longest full path a unit keeps (longer ones keep the name as given).
inline constexpr std::size_t kMaxPathLength = 256;

// The separator the system's users see between the folders of a path; both
// systems open names written with '/' as well.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Names given to the functions below are the program's text: bytes from
// its files, each well-formed UTF-8 sequence taken as UTF-8 and every other
// byte as a Windows-1252 letter (utf8_file_name). POSIX hands the system that
// UTF-8; Windows its UTF-16 (the wide "W" functions).

// The full path of `name`, resolved against the working directory
// (GetFullPathNameW into a buffer of kMaxPathLength + 1 characters), in
// UTF-8. Empty when the system gives no full path or one longer than
// kMaxPathLength. Works for files that do not exist yet.
std::string full_path_name(std::string_view name);

// `name` made absolute as the system takes it when it opens the file: the
// working directory put in front of a relative name. On POSIX "link/.."
// stays in it (the parent of the link's target is meant, which a textual
// resolution would miss); on Windows the system resolves ".." as text, so
// this is full_path_name. In UTF-8; empty when there is no answer.
std::string absolute_file_name(std::string_view name);

// A file name as text written into a gnuplot script, so that gnuplot finds
// the file under its default encoding: UTF-8 on POSIX, where gnuplot opens
// the bytes as they are; on Windows the ANSI code page, which gnuplot takes
// from the system's locale and turns names back into UTF-16 with. A name
// with a letter that code page lacks comes in UTF-8 instead, and the script
// must say "set encoding utf8" before naming it (file_name_text_is_utf8).
// The same text is how names are shown on the console.
std::string file_name_text(std::string_view name);
bool file_name_text_is_utf8(std::string_view name);

// Why an open failed, already sorted into the groups the diagnostics tell
// apart.
enum class OpenFailure {
  kNone,
  kNotFound,      // file not found, path not found
  kTooManyFiles,  // too many open files
  kAccessDenied,  // access denied, write protected
  kNoDevice,      // invalid drive, bad unit
  kExists,        // file exists, already exists
  kBadName,       // invalid name, bad path name, name too long
  kOther,         // anything else: system_error says what
};

struct OpenResult {
  FileHandle handle = kInvalidHandle;
  bool read_only = false;  // only a read-only retry succeeded
  OpenFailure failure = OpenFailure::kNone;
  int system_error = 0;  // the system's error number when failure != kNone
  // A file on disk, whose end can be set (not a device, pipe or the like).
  bool disk_file = true;
};

// Opens `path` for reading and writing, creating it when missing (unless
// `create_missing` is false: a missing file is then kNotFound), sharing it
// for reading only. When access is denied (or the file is write protected)
// the open is retried read-only with the same sharing; on a sharing violation
// it is retried read-only sharing reading and writing.
OpenResult open_read_write(const std::string& path, bool create_missing = true);

// Opens the existing file `path` for reading only, sharing it for reading and
// writing: input that another program may still be writing, such as a pipe
// or FIFO, ends when the writer closes it. A missing file is kNotFound.
// Win32: CreateFileA with OPEN_EXISTING; POSIX: open with O_RDONLY.
OpenResult open_for_reading(const std::string& path);

// Creates `path` as a new file for reading and writing, sharing it for
// reading only: kExists when anything already has that name, a link
// included, which is never followed. For files that another user of the
// folder could otherwise plant. Win32: CreateFileW with CREATE_NEW and
// FILE_FLAG_OPEN_REPARSE_POINT; POSIX: open with O_CREAT | O_EXCL |
// O_NOFOLLOW.
OpenResult create_new_file(const std::string& path);

// 64 bits from the system's source of randomness, which no other process can
// predict (getrandom, BCryptGenRandom).
std::uint64_t unpredictable_bits();

// A new directory that only this user may enter, in the system's place for
// temporary files ($TMPDIR or /tmp, %TEMP%); empty when it cannot be made.
std::string make_private_directory();

// Removes the empty directory `path`. False when refused.
bool remove_directory(const std::string& path);

// Puts the file `from` in the place of `to` in one step, replacing a file of
// that name: a reader of `to` sees the old file or the new one, never a mix.
// False when refused (last_system_error() says why), also when `to` is a
// read-only file, which keeps its contents.
// Win32: MoveFileExW with MOVEFILE_REPLACE_EXISTING; POSIX: rename, after a
// look at the mode of `to`.
bool replace_file(const std::string& from, const std::string& to);

// Removes the file `path`. False when refused. Win32: DeleteFileA; POSIX:
// unlink.
bool remove_file(const std::string& path);

// Whether `path` names an existing folder. Win32: GetFileAttributesW;
// POSIX: stat.
bool is_directory(const std::string& path);

// What tells one file from another as the system sees them: the volume and
// the file's number on it. Two names with the same identity are one file
// (a link, or on Windows another letter case).
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the existing file `path`; false when there is none.
// Win32: GetFileInformationByHandle; POSIX: stat.
bool file_identity(const std::string& path, FileIdentity& identity);

// The identity of the file an open handle leads to (standard input
// redirected from a file, say); false for a pipe, a console or a terminal.
bool file_identity(FileHandle handle, FileIdentity& identity);

// A blocking open or read of a file that a signal interrupts asks `check`
// (when set) whether to give up: true fails the call as interrupted instead
// of trying it again. For a host process that handles its own signals (the
// Python module, for Ctrl+C). Win32: never called, there are no signals.
void set_interruption_check(bool (*check)());

// Reads up to `size` bytes at the file's position. Returns the count, 0 at
// the end of the file, -1 when the system refuses (last_system_error() says
// why).
std::ptrdiff_t read_chunk(FileHandle file, char* buffer, std::size_t size);

// Writes all `size` bytes in one system write. False when refused.
bool write_bytes(FileHandle file, const char* data, std::size_t size);

// Sets the end of the file at its current position. False when refused.
bool set_end_of_file_here(FileHandle file);

// Releases the handle. False when refused.
bool close_file(FileHandle file);

// The process's standard output and standard error, and whether a handle
// leads anywhere (a console, a file or a pipe).
FileHandle standard_input();
FileHandle standard_output();
FileHandle standard_error();
bool handle_usable(FileHandle handle);

// Whether a handle is an interactive terminal (a console window), where a
// progress line makes sense. Win32: GetConsoleMode; POSIX: isatty.
bool is_terminal(FileHandle handle);

// Creates the directory `path` and every missing one above it (names as the
// file units take them). True when it exists afterwards as a directory.
// Win32: CreateDirectoryA; POSIX: mkdir.
bool make_directories(const std::string& path);

// The full path of an executable found on the search path (PATH) under one
// of `names`, tried in order (a name with a directory is taken as it is);
// empty when none is there. Win32: only the absolute folders of PATH, never
// the working directory nor this program's own folder; ".exe" is added to a
// name without extension, and a name with a directory must be absolute.
std::string find_program_on_path(const std::vector<std::string>& names);

// Runs the program at `program` (a full path) with the arguments `args`, as
// they are: no command interpreter sees them. Waits for it and returns its
// exit code, or -1 when it cannot be started or waited for. Its standard
// output goes to standard error, so that the caller's standard output keeps
// only its own lines.
// Win32: CreateProcessW with the arguments quoted for the C run-time's
// parser. POSIX: posix_spawn.
std::int32_t run_program(const std::string& program, const std::vector<std::string>& args);

// The program's arguments (argv without the program's name). Win32: from
// the system's UTF-16 command line, in UTF-8, so that a name the ANSI code
// page lacks arrives whole (the C run-time's argv when the two disagree on
// the number of arguments). POSIX: argv as it is.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// The value of an environment variable (UTF-8 on Windows), or empty.
std::string environment_value(const char* name);

// The number of the last system error of this thread, and the system's own
// message text for a number, with the line end the system's text carries.
int last_system_error();
std::string system_error_text(int error);

// Runs a command and waits for it: `text` is a fixed-length field of `n`
// characters whose trailing blanks are not part of the command. Returns the
// command's exit code, or -1 when it cannot be started or waited for.
// Win32: through the system's command interpreter. POSIX: see the README.
std::int32_t launch_and_wait(const char* text, std::size_t n);

// One active call frame of a thread, as the stack walk finds it.
struct StackFrame {
  // Where the frame's code is: the current instruction of the innermost
  // frame, the return address of every other.
  std::uintptr_t code_address = 0;
  // The frame's stack pointer at its active call: the frame's own stack data
  // lies from here up to the stack address of the frame that called it.
  // 0 for the innermost frame when the system does not tell.
  std::uintptr_t stack_address = 0;
  // The file name of the module that holds the code (executable or shared
  // library), without directory; empty when the system cannot say.
  std::string module_name;
};

// Walks the calling thread's stack, innermost frame first, into `frames`
// (at most `max_frames` of them). Returns false when the walk broke off
// before the outermost frame of the thread.
// Win32: RtlCaptureContext, StackWalk64 (SymInitialize, SymCleanup).
// POSIX: the unwinder's backtrace, dladdr for the module.
bool capture_frames(std::vector<StackFrame>& frames, std::size_t max_frames);

// The console control events that end a run.
enum class ConsoleEvent { kControlC, kControlBreak, kWindowClose };

// Called on a thread of its own for each console control event; it ends the
// process and does not return.
using ConsoleEventHandler = void (*)(ConsoleEvent);

// Delivers the console control events to `handler` from now on.
// Win32: SetConsoleCtrlHandler; Ctrl+C, Ctrl+Break and the closing of the
// console window go to the handler, every other event to the system.
// POSIX: SIGINT, SIGQUIT and SIGHUP stand for the three events; they are
// blocked in every thread and taken by a thread that waits for them. Call
// it before any other thread exists. A signal the process was started
// ignoring stays ignored.
void watch_console_events(ConsoleEventHandler handler);

// The exit status of a run that `event` ended, never 0, so that a script
// around the program cannot take it for a finished run. As the system's own
// handling would report it: POSIX 128 + the signal number (130 SIGINT,
// 131 SIGQUIT, 129 SIGHUP), as shells do; Win32 STATUS_CONTROL_C_EXIT
// (0xC000013A) for all three events.
int console_event_exit_status(ConsoleEvent event);

// Whether a console control event has come: taken by the handler, or (on
// POSIX) still waiting for its thread to take it.
bool console_event_arrived();

// How many processes share the calling process's console, the process
// itself included: 1 when the console was opened for it alone (started by a
// double-click), more when a command interpreter or a script started it in
// its own console. 0 when the process has no console or the system does not
// tell. Win32: GetConsoleProcessList. POSIX: always 0 (a terminal stays open
// after the program, whoever started it).
unsigned attached_console_processes();

// Waits until a line end comes on standard input, or its end, or a failure
// to read it. Keys pressed before the call do not count (Win32: the console's
// pending input is dropped first).
void wait_for_enter();

}  // namespace arrasto::platform

#endif  // ARRASTO_PLATFORM_PLATFORM_H_
