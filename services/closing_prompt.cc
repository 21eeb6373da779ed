#include "services/closing_prompt.h"

#include <atomic>
#include <string>

#include "platform/platform.h"
#include "services/standard_streams.h"

namespace arrasto {
namespace {

// Read by the thread of a console event while the program's thread waits:
// the status is stored before the flag is set.
std::atomic<int> held_status{0};
std::atomic<bool> held{false};
// Set by the guided run; cleared by a console event's thread.
std::atomic<bool> offered{false};

void show_prompt() {
  std::string text = "\r\n";
  text += kClosingPrompt;
  write_standard_output(text);
}

}  // namespace

bool should_wait_for_enter(unsigned attached_processes) { return attached_processes == 1; }

void offer_closing_prompt() { offered = true; }

void withdraw_closing_prompt() { offered = false; }

void hold_console_open_if_alone(int status) {
  if (!offered || !should_wait_for_enter(platform::attached_console_processes())) return;
  held_status = status;
  held = true;
  show_prompt();
  platform::wait_for_enter();
}

std::optional<int> status_of_run_held_open() {
  if (!held) return std::nullopt;
  return held_status.load();
}

}  // namespace arrasto
