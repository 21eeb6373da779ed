// Routine markers: how a traceback knows the program's own routines.
//
// Release builds carry no debug information, so each routine of the program
// tells the traceback about itself: at its entry it declares a marker (its
// name and source file), and just before each call that can end the run it
// notes the line of that call. The marker lives in the routine's stack
// frame, so the traceback finds the routine of a frame by the marker whose
// address lies within that frame's part of the stack.
//
//   void GRAFICOS(std::string_view SAIDA) {
//     ARRASTO_ROUTINE();
//     ARRASTO_LINE(); open_unit(kPlotScriptUnit, kPlotScriptFileName);
//
// A marker costs a pointer push at entry and a pop at exit: no allocation,
// no lock. The markers form one chain from the innermost one out: the
// program's routines run on one thread. Another thread (one that takes a
// console event) may read where the innermost marker is, but must not follow
// the chain unless the marker lies on its own stack (see active_routines).
#ifndef ARRASTO_SERVICES_ROUTINE_MARKER_H_
#define ARRASTO_SERVICES_ROUTINE_MARKER_H_

#include <atomic>

namespace arrasto {

class RoutineMarker {
 public:
  RoutineMarker(const char* routine, const char* source_path) noexcept
      : routine_(routine),
        source_path_(source_path),
        outer_(innermost_.load(std::memory_order_relaxed)) {
    innermost_.store(this, std::memory_order_relaxed);
  }
  ~RoutineMarker() { innermost_.store(outer_, std::memory_order_relaxed); }
  RoutineMarker(const RoutineMarker&) = delete;
  RoutineMarker& operator=(const RoutineMarker&) = delete;

  // The line of the call the routine is about to make.
  void at(int line) noexcept { line_ = line; }

  const char* routine() const noexcept { return routine_; }
  // The source file as the compiler named it (directories included).
  const char* source_path() const noexcept { return source_path_; }
  int line() const noexcept { return line_; }
  // The marker of the routine that called this one, or null.
  const RoutineMarker* outer() const noexcept { return outer_; }

  // The innermost marker, or null.
  static const RoutineMarker* innermost() noexcept {
    return innermost_.load(std::memory_order_relaxed);
  }

 private:
  // Not thread-local: that costs a function call per routine in the Windows
  // build, and only the program's thread pushes markers.
  static constinit inline std::atomic<const RoutineMarker*> innermost_{nullptr};

  const char* routine_;
  const char* source_path_;
  const RoutineMarker* outer_;
  int line_ = 0;
};

}  // namespace arrasto

// At the entry of a program routine: the routine's name and source file.
#define ARRASTO_ROUTINE() \
  ::arrasto::RoutineMarker arrasto_routine_marker_(__func__, __FILE__)

// Just before a call that can end the run, on the call's own line.
#define ARRASTO_LINE() \
  arrasto_routine_marker_.at(__LINE__)

#endif  // ARRASTO_SERVICES_ROUTINE_MARKER_H_
