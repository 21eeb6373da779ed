#include "services/traceback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace arrasto {
namespace {

using ::testing::HasSubstr;

constexpr char kHeader[] =
    "Image              PC                Routine            Line        Source             \r\n";

TEST(TracebackFormatTest, HeaderPadsTheTitlesTo19_18_19_12_19) {
  EXPECT_EQ(traceback_header(), kHeader);
  EXPECT_EQ(traceback_header().size(), 19u + 18 + 19 + 12 + 19 + 2);
}

struct LineCase {
  const char* what;
  const char* module;
  std::uintptr_t address;
  const char* routine;  // null: a frame outside the program's routines
  int line;
  const char* expected;
};

TEST(TracebackFormatTest, FrameLines) {
  const LineCase cases[] = {
      {"program routine", "arrasto.exe", 0x140001A2Bu, "MAIN__", 77,
       "arrasto.exe        0000000140001A2B  MAIN__                     77  Principal.cc\r\n"},
      {"frame outside the program", "ntdll.dll", 0x7FFB12345678u, nullptr, 0,
       "ntdll.dll          00007FFB12345678  Unknown               Unknown  Unknown\r\n"},
      {"module and routine cut at 17", "a_very_long_module_name.so", 0xABCDEFu,
       "CDPRESSAOV2_AND_MORE", 5,
       "a_very_long_modul  0000000000ABCDEF  CDPRESSAOV2_AND_M           5  Principal.cc\r\n"},
      {"exactly 17 wide", "seventeen_chars_x", 0xFFFFFFFFFFFFFFFFu, "seventeen_chars_y",
       1234567890,
       "seventeen_chars_x  FFFFFFFFFFFFFFFF  seventeen_chars_y  1234567890  Principal.cc\r\n"},
      {"no module name", "", 0x10u, nullptr, 0,
       "                   0000000000000010  Unknown               Unknown  Unknown\r\n"},
  };
  for (const LineCase& c : cases) {
    const ActiveRoutine routine{0, c.routine != nullptr ? c.routine : "", "Principal.cc",
                                c.line};
    const TracebackLine line{c.module, c.address, c.routine != nullptr ? &routine : nullptr};
    EXPECT_EQ(traceback_line(line), c.expected) << c.what;
  }
}

TEST(TracebackFormatTest, CompleteWalkEndsWithTheLastFrame) {
  const ActiveRoutine main_routine{0, "MAIN__", "Principal.cc", 12};
  std::string block = "message\r\n";
  append_traceback_lines(block, {{"arrasto", 0x1, nullptr}, {"arrasto", 0x2, &main_routine}},
                         true);
  EXPECT_EQ(block, std::string("message\r\n") + kHeader +
                       "arrasto            0000000000000001  Unknown               Unknown  "
                       "Unknown\r\n"
                       "arrasto            0000000000000002  MAIN__                     12  "
                       "Principal.cc\r\n");
}

TEST(TracebackFormatTest, BrokenWalkEndsWithAnEmptyLineAndTheNotice) {
  std::string block;
  append_traceback_lines(block, {{"arrasto", 0x1, nullptr}}, false);
  EXPECT_EQ(block, std::string(kHeader) +
                       "arrasto            0000000000000001  Unknown               Unknown  "
                       "Unknown\r\n"
                       "\r\n"
                       "Stack trace terminated abnormally.\r\n");
}

TEST(TracebackFormatTest, MessageAndTracebackAreCutAt16384Bytes) {
  const std::string system_line = "arrasto: The disk is full.\r\n";
  struct Case {
    std::size_t message_and_traceback;
    std::size_t kept;
  };
  for (const Case c : {Case{100, 100}, Case{16384, 16384}, Case{16385, 16384},
                       Case{40000, 16384}}) {
    std::string block = system_line + std::string(c.message_and_traceback, 'x');
    cut_to_diagnostic_limit(block, system_line.size());
    EXPECT_EQ(block.size(), system_line.size() + c.kept) << c.message_and_traceback;
    EXPECT_EQ(block.substr(0, system_line.size()), system_line);
  }
}

// Frames with stack addresses 1000, 2000, 3000 and 4000: each frame's data
// lies from its own address up to its caller's.
std::vector<platform::StackFrame> four_frames() {
  return {{0xA, 1000, "arrasto"}, {0xB, 2000, "arrasto"}, {0xC, 3000, "arrasto"},
          {0xD, 4000, "libc.so.6"}};
}

std::string describe(const std::vector<TracebackLine>& lines) {
  std::ostringstream out;
  for (const TracebackLine& line : lines) {
    out << std::hex << line.code_address << std::dec << ":"
        << (line.routine != nullptr ? line.routine->routine : "?") << " ";
  }
  return out.str();
}

TEST(TracebackMatchTest, EachMarkerNamesTheFrameWhoseStackHoldsIt) {
  const std::vector<ActiveRoutine> routines = {
      {2500, "GRAFICOS", "Gnu.cc", 40},  // inside frame B
      {3999, "MAIN__", "Principal.cc", 90},  // last byte of frame C
  };
  // The lines name their modules by views into the frames: the frames must
  // outlive them.
  const auto frames = four_frames();
  const auto lines = match_routines(frames, routines);
  EXPECT_EQ(describe(lines), "a:? b:GRAFICOS c:MAIN__ d:? ");
  EXPECT_EQ(lines[1].module_name, "arrasto");
  EXPECT_EQ(lines[1].routine->line, 40);
  EXPECT_EQ(lines[3].module_name, "libc.so.6");
}

TEST(TracebackMatchTest, AStackAddressBelongsToTheFrameItStarts) {
  // 2000 is where frame B starts, so not frame A's any more.
  const std::vector<ActiveRoutine> routines = {{2000, "PES", "Unidades.cc", 7}};
  EXPECT_EQ(describe(match_routines(four_frames(), routines)), "a:? b:PES c:? d:? ");
}

TEST(TracebackMatchTest, TheOutermostFrameReachesToTheTopOfTheStack) {
  const std::vector<ActiveRoutine> routines = {{900000, "MAIN__", "Principal.cc", 3}};
  EXPECT_EQ(describe(match_routines(four_frames(), routines)), "a:? b:? c:? d:MAIN__ ");
}

TEST(TracebackMatchTest, RoutinesMergedIntoOneFrameGiveOneLineEachInnermostFirst) {
  const std::vector<ActiveRoutine> routines = {
      {2100, "read_case", "case_file.cc", 20},
      {2900, "MAIN__", "Principal.cc", 61},
  };
  EXPECT_EQ(describe(match_routines(four_frames(), routines)),
            "a:? b:read_case b:MAIN__ c:? d:? ");
}

TEST(TracebackMatchTest, WithoutMarkersEveryFrameIsUnknown) {
  EXPECT_EQ(describe(match_routines(four_frames(), {})), "a:? b:? c:? d:? ");
  EXPECT_TRUE(match_routines({}, {{5, "MAIN__", "Principal.cc", 1}}).empty());
}

TEST(RoutineMarkerTest, TheChainIsFollowedOnlyWithinTheGivenStack) {
  RoutineMarker outer("outer", "a.cc");
  RoutineMarker inner("inner", "b.cc");
  const auto at_outer = reinterpret_cast<std::uintptr_t>(&outer);
  const auto at_inner = reinterpret_cast<std::uintptr_t>(&inner);
  const std::uintptr_t low = std::min(at_outer, at_inner);
  const std::uintptr_t high = std::max(at_outer, at_inner);
  // Both markers, the innermost only, or none when the innermost lies
  // outside (the chain of another thread).
  EXPECT_EQ(active_routines(&inner, low, high + 1).size(), 2u);
  EXPECT_EQ(active_routines(&inner, at_inner, at_inner + 1).size(), 1u);
  EXPECT_TRUE(active_routines(&inner, at_inner + 1, at_inner + 2).empty());
}

TEST(RoutineMarkerTest, MarkersChainFromTheInnermostOutAndUnwind) {
  const RoutineMarker* before = RoutineMarker::innermost();
  {
    RoutineMarker outer("outer", "/src/driver/Principal.cc");
    outer.at(10);
    {
      RoutineMarker inner("inner", "C:\\src\\driver\\Gnu.cc");
      inner.at(20);
      const std::vector<ActiveRoutine> routines =
          active_routines(RoutineMarker::innermost(), 0, UINTPTR_MAX);
      ASSERT_GE(routines.size(), 2u);
      EXPECT_EQ(routines[0].routine, "inner");
      EXPECT_EQ(routines[0].source, "Gnu.cc");
      EXPECT_EQ(routines[0].line, 20);
      EXPECT_EQ(routines[0].stack_address, reinterpret_cast<std::uintptr_t>(&inner));
      EXPECT_EQ(routines[1].routine, "outer");
      EXPECT_EQ(routines[1].source, "Principal.cc");
      EXPECT_EQ(routines[1].line, 10);
    }
    EXPECT_EQ(RoutineMarker::innermost(), &outer);
  }
  EXPECT_EQ(RoutineMarker::innermost(), before);
}

// Real frames: two routines of the kind the program has, one calling the
// other, and the traceback taken in the inner one.
int inner_call_line = 0;
int outer_call_line = 0;

[[gnu::noinline]] std::string traced_inner_routine() {
  ARRASTO_ROUTINE();
  std::string block;
  inner_call_line = __LINE__ + 1;
  ARRASTO_LINE(); append_traceback(block);
  return block;
}

[[gnu::noinline]] std::string traced_outer_routine() {
  ARRASTO_ROUTINE();
  outer_call_line = __LINE__ + 1;
  ARRASTO_LINE(); std::string block = traced_inner_routine();
  block += "";  // keeps the call from being the routine's last act
  return block;
}

// The traceback of another thread (as a console event's) while this one is
// in program routines: none of them shows there.
[[gnu::noinline]] std::string traceback_of_another_thread() {
  ARRASTO_ROUTINE();
  std::string block;
  ARRASTO_LINE(); std::thread([&block] { append_traceback(block); }).join();
  return block;
}

std::vector<std::string> lines_of(const std::string& block) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < block.size()) {
    const std::size_t end = block.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(block.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string routine_line(const char* routine, int line) {
  std::string text = routine;
  text.resize(17, ' ');
  std::string number = std::to_string(line);
  return text + "  " + std::string(10 - number.size(), ' ') + number + "  traceback_test.cc";
}

TEST(TracebackTest, RealFramesShowTheProgramRoutinesWithTheirCallLines) {
  const std::string block = traced_outer_routine();
  ASSERT_THAT(block, ::testing::EndsWith("\r\n"));
  const std::vector<std::string> lines = lines_of(block);
  ASSERT_GE(lines.size(), 4u) << block;
  EXPECT_EQ(lines[0] + "\r\n", kHeader);

  // Every line: module (17), address (16 hex digits), then the routine part.
  int inner_at = -1;
  int outer_at = -1;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_GT(line.size(), 37u) << line;
    EXPECT_EQ(line.substr(17, 2), "  ") << line;
    EXPECT_EQ(line.substr(19, 16).find_first_not_of("0123456789ABCDEF"), std::string::npos)
        << line;
    const std::string rest = line.substr(37);
    if (rest == routine_line("traced_inner_routine", inner_call_line)) {
      inner_at = static_cast<int>(i);
    } else if (rest == routine_line("traced_outer_routine", outer_call_line)) {
      outer_at = static_cast<int>(i);
    } else {
      EXPECT_EQ(rest, "Unknown" + std::string(15, ' ') + "Unknown  Unknown") << line;
    }
  }
  ASSERT_GT(inner_at, 1) << block;  // the walk's own frames come first
  EXPECT_EQ(outer_at, inner_at + 1) << block;
  EXPECT_THAT(block, ::testing::Not(HasSubstr("terminated abnormally"))) << block;
}

TEST(TracebackTest, AnotherThreadShowsNoneOfTheProgramRoutines) {
  const std::string block = traceback_of_another_thread();
  const std::vector<std::string> lines = lines_of(block);
  ASSERT_GE(lines.size(), 2u) << block;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(37), "Unknown" + std::string(15, ' ') + "Unknown  Unknown")
        << lines[i];
  }
}

}  // namespace
}  // namespace arrasto

