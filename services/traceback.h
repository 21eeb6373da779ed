// The traceback of a diagnostic: one line per active call frame.
#ifndef ARRASTO_SERVICES_TRACEBACK_H_
#define ARRASTO_SERVICES_TRACEBACK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "services/routine_marker.h"

namespace arrasto {

// Appends the traceback of the calling thread to `block`: a header line and
// one line per frame, innermost first, each ending in CR LF. Frames of the
// program's own routines (those with a routine marker) show the routine, the
// line of its active call and its source file; every other frame shows
// "Unknown" there.
void append_traceback(std::string& block);

// Message line and traceback together hold at most this many bytes.
inline constexpr std::size_t kMaxMessageAndTraceback = 16384;

// Cuts a longer traceback where the message line, which starts at
// `message_start` in `block`, and the traceback after it reach the limit.
void cut_to_diagnostic_limit(std::string& block, std::size_t message_start);

// The parts append_traceback is made of.

// A program routine active on the thread.
struct ActiveRoutine {
  std::uintptr_t stack_address = 0;  // where its marker lies
  std::string_view routine;
  std::string_view source;  // file name and extension, no directory
  int line = 0;             // the line of its active call
};

// The routines of the marker chain from `innermost` out, as long as the
// markers lie between `stack_low` and `stack_high`: the calling thread's own
// stack. The chain of another thread is not followed.
std::vector<ActiveRoutine> active_routines(const RoutineMarker* innermost,
                                           std::uintptr_t stack_low, std::uintptr_t stack_high);

// What one line of the traceback shows.
struct TracebackLine {
  std::string_view module_name;
  std::uintptr_t code_address = 0;
  const ActiveRoutine* routine = nullptr;  // null: "Unknown"
};

// One line per frame, with the routine whose marker lies in that frame's part
// of the stack. A frame that holds several markers (a routine the compiler
// merged into its caller) gives one line per marker, innermost first.
std::vector<TracebackLine> match_routines(const std::vector<platform::StackFrame>& frames,
                                          const std::vector<ActiveRoutine>& routines);

// The header line, with its CR LF.
std::string traceback_header();

// The line of one frame, with its CR LF.
std::string traceback_line(const TracebackLine& line);

// The header and the lines; when the walk broke off before the outermost
// frame, an empty line and "Stack trace terminated abnormally." after them.
void append_traceback_lines(std::string& block, const std::vector<TracebackLine>& lines,
                            bool walk_complete);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_TRACEBACK_H_
