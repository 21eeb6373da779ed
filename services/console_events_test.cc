#include "services/console_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/scratch_dir_fixture.h"

namespace arrasto {
namespace {

namespace fs = std::filesystem;
using platform::ConsoleEvent;
using ::testing::StartsWith;

// An interrupted run never ends with 0, which a script would take for a
// finished one: shells' 128 + signal on POSIX, Windows' own status for an
// interrupted console program there.
#ifdef _WIN32
constexpr int kControlCStatus = static_cast<int>(0xC000013AU);
constexpr int kControlBreakStatus = kControlCStatus;
constexpr int kWindowCloseStatus = kControlCStatus;
#else
constexpr int kControlCStatus = 130;
constexpr int kControlBreakStatus = 131;
constexpr int kWindowCloseStatus = 129;
#endif

TEST(ConsoleEventTest, NamesAndExitStatuses) {
  struct Case {
    ConsoleEvent event;
    const char* name;
    int status;
  };
  for (const Case c : {Case{ConsoleEvent::kControlC, "control-C", kControlCStatus},
                       Case{ConsoleEvent::kControlBreak, "control-BREAK", kControlBreakStatus},
                       Case{ConsoleEvent::kWindowClose, "window-CLOSE", kWindowCloseStatus}}) {
    EXPECT_EQ(console_event_name(c.event), c.name);
    EXPECT_EQ(arrasto::console_event_exit_status(c.event), c.status);
  }
}

// A scratch working directory for the units of a test, whose death tests
// run in a fresh process.
class UnitScratchTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchDirTest::SetUp();
  }
};

class ConsoleEventDeathTest : public UnitScratchTest {};

// The program's thread is in the middle of a unit operation when the event
// comes on another thread: the event waits for it, then closes the unit.
[[noreturn]] void event_during_a_unit_operation() {
  open_unit(7, "curva.txt");
  {
    const UnitOperationLock operation_under_way;
    std::thread([] { end_run_for_console_event("control-BREAK", 1); }).detach();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    write_record(7, "written while the event waited");
  }
  // The event ends the process; this thread must not get further.
  std::this_thread::sleep_for(std::chrono::seconds(20));
  std::_Exit(99);
}

TEST_F(ConsoleEventDeathTest, AnEventWaitsForTheUnitOperationUnderWay) {
  EXPECT_EXIT(event_during_a_unit_operation(), ::testing::ExitedWithCode(1),
              // The Windows build's death tests read the child's output as text,
              // without its carriage returns.
              ::testing::AllOf(
                  StartsWith("arrasto: error (200): program aborting due to control-BREAK event"),
                  ::testing::HasSubstr("Image              PC                Routine")));
  EXPECT_EQ(content("curva.txt"), "written while the event waited\r\n");
}

// Between a thread holding the unit lock and an operation on another thread.
class LockHandshake {
 public:
  static void reset() {
    const std::lock_guard<std::mutex> guard(mutex_);
    waits_ = done_ = false;
  }
  // The lock's wait observer: the operation found the lock held.
  static void operation_waits() { set(waits_); }
  static void operation_done() { set(done_); }
  // Until the operation waits or is done; true when it was done.
  static bool wait_for_operation() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [] { return waits_ || done_; });
    return done_;
  }

 private:
  static void set(bool& flag) {
    {
      const std::lock_guard<std::mutex> guard(mutex_);
      flag = true;
    }
    changed_.notify_all();
  }
  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline bool waits_ = false;
  static inline bool done_ = false;
};

// Every unit operation waits while another thread holds the lock (as an
// event does from the moment it is taken until the process ends).
TEST_F(UnitScratchTest, UnitOperationsWaitWhileAnotherThreadHoldsTheLock) {
  open_unit(2, "dados.txt");
  write_record(2, "caso.txt");
  close_unit(2);
  struct Operation {
    const char* name;
    std::function<void()> run;
  };
  const Operation operations[] = {
      {"open", [] { open_unit(7, "curva.txt"); }},
      {"write", [] { write_record(7, "record"); }},
      {"console write", [] { write_record(kConsoleUnit, ""); }},
      {"close", [] { close_unit(7); }},
      {"open for reading", [] { open_unit(2, "dados.txt"); }},
      {"read", [] {
         std::string_view record;
         read_record(2, record);
       }},
      {"close all", [] { close_all_units(); }},
  };
  // The holder keeps the lock until the operation either says it waits for
  // it (the lock's wait observer) or is done: done first means it never
  // took the lock. No timing decides it.
  set_unit_lock_wait_observer(&LockHandshake::operation_waits);
  for (const Operation& operation : operations) {
    LockHandshake::reset();
    std::promise<void> holding;
    bool done_while_held = true;
    std::thread holder([&] {
      const UnitOperationLock hold;
      holding.set_value();
      done_while_held = LockHandshake::wait_for_operation();
    });
    holding.get_future().wait();
    operation.run();
    LockHandshake::operation_done();
    holder.join();
    EXPECT_FALSE(done_while_held) << operation.name;
  }
  set_unit_lock_wait_observer(nullptr);
  EXPECT_EQ(content("curva.txt"), "record\r\n");
}

}  // namespace
}  // namespace arrasto
