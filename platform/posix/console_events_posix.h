// What a launched program needs from the console event watch: the watched
// signals are blocked in this process, and a launched program must start
// with the signal mask the process itself started with.
#ifndef ARRASTO_PLATFORM_POSIX_CONSOLE_EVENTS_POSIX_H_
#define ARRASTO_PLATFORM_POSIX_CONSOLE_EVENTS_POSIX_H_

#include <spawn.h>

namespace arrasto::platform::posix {

// Sets in `attributes` the signal mask the process started with (the mask
// before the console events were watched), so that Ctrl+C and the other
// events reach a launched program the usual way. False when the system
// refuses.
bool give_start_up_signal_mask(posix_spawnattr_t& attributes);

}  // namespace arrasto::platform::posix

#endif  // ARRASTO_PLATFORM_POSIX_CONSOLE_EVENTS_POSIX_H_
