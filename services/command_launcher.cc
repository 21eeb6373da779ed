#include "services/command_launcher.h"

#include "platform/platform.h"

namespace arrasto {

std::int32_t launch_command(std::string_view command_field) {
  return platform::launch_and_wait(command_field.data(), command_field.size());
}

bool safe_for_command_line(std::string_view text) {
  return text.find_first_of("&|<>^%\"") == std::string_view::npos;
}

}  // namespace arrasto
