#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

// Walks from a routine of its own; gives the address of one of its local
// variables and the address its caller continues at.
[[gnu::noinline]] bool walk_from_here(std::vector<StackFrame>& frames, std::size_t max_frames,
                                      std::uintptr_t& local_address,
                                      std::uintptr_t& return_address) {
  volatile int local = 0;
  local_address = reinterpret_cast<std::uintptr_t>(&local);
  return_address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  const bool complete = capture_frames(frames, max_frames);
  return complete && local == 0;
}

TEST(CaptureFramesTest, WalksToTheOutermostFrameWithGrowingStackAddresses) {
  std::vector<StackFrame> frames;
  std::uintptr_t local = 0;
  std::uintptr_t caller = 0;
  ASSERT_TRUE(walk_from_here(frames, 256, local, caller));
  ASSERT_GE(frames.size(), 4u);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_NE(frames[i].code_address, 0u) << i;
    EXPECT_EQ(frames[i].module_name.find_first_of("/\\"), std::string::npos)
        << frames[i].module_name;
    if (i > 0) {
      EXPECT_LT(frames[i - 1].stack_address, frames[i].stack_address) << i;
    }
  }
  // The innermost frames are the walk's own, in this test program.
  EXPECT_NE(frames[0].module_name.find("platform_tests"), std::string::npos)
      << frames[0].module_name;

  // Exactly one frame holds the local variable of walk_from_here: its own,
  // the one just inside the frame that its caller continues in.
  int holders = 0;
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    if (local >= frames[i].stack_address && local < frames[i + 1].stack_address) {
      ++holders;
      EXPECT_EQ(frames[i + 1].code_address, caller) << i;
    }
  }
  EXPECT_EQ(holders, 1);
}

TEST(CaptureFramesTest, AWalkCutShortByTheLimitIsNotComplete) {
  std::vector<StackFrame> frames;
  std::uintptr_t local = 0;
  std::uintptr_t caller = 0;
  EXPECT_FALSE(walk_from_here(frames, 2, local, caller));
  EXPECT_EQ(frames.size(), 2u);
}

}  // namespace
}  // namespace arrasto::platform
