// The console the program runs in: who shares it, and waiting for Enter.
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

namespace arrasto::platform {

// A terminal outlives the program that ran in it: nobody needs the program to
// hold its window open.
unsigned attached_console_processes() { return 0; }

void wait_for_enter() {
  char c = 0;
  while (true) {
    const ssize_t count = read(STDIN_FILENO, &c, 1);
    if (count == 1 && c == '\n') return;
    if (count == 0 || (count < 0 && errno != EINTR)) return;
  }
}

}  // namespace arrasto::platform
