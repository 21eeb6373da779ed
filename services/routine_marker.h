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
// no lock. Each thread has its own chain, from its innermost marker out: the
// program's routines may run on several threads at once (many cases
// computed in parallel), and a thread that takes a console event has an
// empty chain.
#ifndef ARRASTO_SERVICES_ROUTINE_MARKER_H_
#define ARRASTO_SERVICES_ROUTINE_MARKER_H_

namespace arrasto {

class RoutineMarker {
 public:
  RoutineMarker(const char* routine, const char* source_path) noexcept
      : routine_(routine),
        source_path_(source_path),
        outer_(innermost_) {
    innermost_ = this;
  }
  ~RoutineMarker() { innermost_ = outer_; }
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
    return innermost_;
  }

 private:
  // One chain per thread, so that threads computing cases at once never
  // link their markers into each other's chains.
  static constinit inline thread_local const RoutineMarker* innermost_ = nullptr;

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
