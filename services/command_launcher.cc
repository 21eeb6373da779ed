/*
 * Launches commands through the platform layer and screens text meant for them.
 */
#include "services/command_launcher.h"

#include "platform/platform.h"
#include "services/console_events.h"

namespace arrasto {

std::int32_t launch_command(std::string_view command_field) {
  const std::int32_t exit_code =
      platform::launch_and_wait(command_field.data(), command_field.size());
  // If an event came during the command, this never returns and exit_code goes unused.
  stay_if_console_event_arrived();
  return exit_code;
}

bool safe_for_command_line(std::string_view text) {
  return text.find_first_of("&|<>^%\"") == std::string_view::npos;
}

}  // namespace arrasto
