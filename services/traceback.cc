#include "services/traceback.h"

#include <array>
#include <limits>

namespace arrasto {
namespace {

// Deeper stacks than this are not walked to the end (and the message block
// could not hold them anyway).
constexpr std::size_t kMaxFrames = 256;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUnknown = "Unknown";
constexpr std::size_t kModuleWidth = 17;
constexpr std::size_t kRoutineWidth = 17;
constexpr std::size_t kLineNumberWidth = 10;
constexpr std::string_view kGap = "  ";

std::string_view without_directory(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// `text` cut or padded with blanks to `width` characters.
void append_left(std::string& out, std::string_view text, std::size_t width) {
  text = text.substr(0, width);
  out.append(text);
  out.append(width - text.size(), ' ');
}

void append_right(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

void append_hex16(std::string& out, std::uint64_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::array<char, 16> digits;
  for (std::size_t i = digits.size(); i-- > 0; value >>= 4) digits[i] = kDigits[value & 0xF];
  out.append(digits.data(), digits.size());
}

bool lies_within(std::uintptr_t address, std::uintptr_t low, std::uintptr_t high) {
  return address >= low && address < high;
}

}  // namespace

std::vector<ActiveRoutine> active_routines(const RoutineMarker* innermost,
                                           std::uintptr_t stack_low, std::uintptr_t stack_high) {
  std::vector<ActiveRoutine> routines;
  for (const RoutineMarker* marker = innermost; marker != nullptr; marker = marker->outer()) {
    const auto address = reinterpret_cast<std::uintptr_t>(marker);
    if (!lies_within(address, stack_low, stack_high)) break;
    routines.push_back({address, marker->routine(), without_directory(marker->source_path()),
                        marker->line()});
  }
  return routines;
}

std::vector<TracebackLine> match_routines(const std::vector<platform::StackFrame>& frames,
                                          const std::vector<ActiveRoutine>& routines) {
  std::vector<TracebackLine> lines;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // A frame's data lies from its stack address up to its caller's.
    const std::uintptr_t low = frames[i].stack_address;
    const std::uintptr_t high = i + 1 < frames.size()
                                    ? frames[i + 1].stack_address
                                    : std::numeric_limits<std::uintptr_t>::max();
    const std::size_t before = lines.size();
    for (const ActiveRoutine& routine : routines) {
      if (lies_within(routine.stack_address, low, high)) {
        lines.push_back({frames[i].module_name, frames[i].code_address, &routine});
      }
    }
    if (lines.size() == before) {
      lines.push_back({frames[i].module_name, frames[i].code_address, nullptr});
    }
  }
  return lines;
}

std::string traceback_header() {
  std::string header;
  append_left(header, "Image", 19);
  append_left(header, "PC", 18);
  append_left(header, "Routine", 19);
  append_left(header, "Line", 12);
  append_left(header, "Source", 19);
  header.append(kLineEnd);
  return header;
}

std::string traceback_line(const TracebackLine& line) {
  std::string out;
  append_left(out, line.module_name, kModuleWidth);
  out.append(kGap);
  append_hex16(out, line.code_address);
  out.append(kGap);
  if (line.routine != nullptr) {
    append_left(out, line.routine->routine, kRoutineWidth);
    out.append(kGap);
    append_right(out, std::to_string(line.routine->line), kLineNumberWidth);
    out.append(kGap);
    out.append(line.routine->source);
  } else {
    append_left(out, kUnknown, kRoutineWidth);
    out.append(kGap);
    append_right(out, kUnknown, kLineNumberWidth);
    out.append(kGap);
    out.append(kUnknown);
  }
  out.append(kLineEnd);
  return out;
}

void append_traceback_lines(std::string& block, const std::vector<TracebackLine>& lines,
                            bool walk_complete) {
  block.append(traceback_header());
  for (const TracebackLine& line : lines) block.append(traceback_line(line));
  if (!walk_complete) {
    block.append(kLineEnd);
    block.append("Stack trace terminated abnormally.");
    block.append(kLineEnd);
  }
}

void cut_to_diagnostic_limit(std::string& block, std::size_t message_start) {
  if (block.size() > message_start + kMaxMessageAndTraceback) {
    block.resize(message_start + kMaxMessageAndTraceback);
  }
}

void append_traceback(std::string& block) {
  std::vector<platform::StackFrame> frames;
  frames.reserve(kMaxFrames);
  const bool complete = platform::capture_frames(frames, kMaxFrames);
  // This thread's stack, as far as the walk got: from here (the stack grows
  // down) up to the outermost frame found. A console event's thread so
  // leaves the program thread's markers alone.
  const auto here = reinterpret_cast<std::uintptr_t>(&frames);
  const std::uintptr_t top = frames.empty() ? here : frames.back().stack_address;
  const std::vector<ActiveRoutine> routines =
      active_routines(RoutineMarker::innermost(), here, top);
  append_traceback_lines(block, match_routines(frames, routines), complete);
}

}  // namespace arrasto
