// The end of a run in a console window of its own.
//
// A double-click on arrasto.exe opens a console window for the program alone,
// and that window closes the moment the process ends: the last lines of the
// run (a failure message above all) would vanish unread. So a guided run that
// is alone on its console asks for Enter before it ends. Started from cmd or
// a script, which keep their console after the program, it never waits; nor
// does a batch, whoever started it (a scheduled task has nobody at the keys),
// nor a run that a console event ends (the user asked for the end, or the
// window is gone).
#ifndef ARRASTO_SERVICES_CLOSING_PROMPT_H_
#define ARRASTO_SERVICES_CLOSING_PROMPT_H_

#include <optional>
#include <string_view>

namespace arrasto {

// Shown, after a blank line, while the run waits.
inline constexpr std::string_view kClosingPrompt = "Pressione Enter para fechar.";

// Whether a run with `attached_processes` processes on its console (itself
// included; 0 for none) waits for Enter before it ends: only when it is the
// one process there, so that its console closes with it.
bool should_wait_for_enter(unsigned attached_processes);

// Makes the prompt part of this run's end: the guided run calls it before it
// starts. Until then, and after withdraw_closing_prompt, the process ends
// without waiting.
void offer_closing_prompt();

// Takes the offer back: a console event ends the run, so nothing may wait.
void withdraw_closing_prompt();

// Called when the run is over, every unit closed, just before the process
// ends with `status`: shows the prompt on standard output and waits for
// Enter when the prompt is offered and the run is alone on its console;
// returns at once otherwise.
void hold_console_open_if_alone(int status);

// The status of a run that is over and waits for Enter. A console event
// (Ctrl+C, the window closed) then ends the process with it at once: the
// run's own outcome stands and nothing more is written.
std::optional<int> status_of_run_held_open();

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_CLOSING_PROMPT_H_
