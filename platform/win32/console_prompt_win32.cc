// The console the program runs in: who shares it, and waiting for Enter.
#include <windows.h>

#include "platform/platform.h"

namespace arrasto::platform {

unsigned attached_console_processes() {
  // The list itself is not needed, only its length: when the buffer is too
  // small the call still returns the number of processes.
  DWORD ids[4];
  return static_cast<unsigned>(GetConsoleProcessList(ids, sizeof ids / sizeof ids[0]));
}

void wait_for_enter() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return;
  // An Enter typed while the run was busy (at gnuplot's pause, say) would end
  // the wait at once and close the window before anything could be read.
  FlushConsoleInputBuffer(input);
  char c = 0;
  DWORD count = 0;
  while (ReadFile(input, &c, 1, &count, nullptr) && count == 1) {
    if (c == '\n' || c == '\r') return;
  }
}

}  // namespace arrasto::platform
