#include "services/standard_streams.h"

#include <string>

#include "platform/platform.h"

namespace arrasto {
namespace {

bool write_if_usable(platform::FileHandle stream, std::string_view text) {
  if (!platform::handle_usable(stream)) return true;
  return platform::write_bytes(stream, text.data(), text.size());
}

}  // namespace

bool write_standard_output(std::string_view text) {
  return write_if_usable(platform::standard_output(), text);
}

void write_standard_error(std::string_view text) {
  write_if_usable(platform::standard_error(), text);
}

int standard_output_failure_status() {
  std::string reason = platform::system_error_text(platform::last_system_error());
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  write_standard_error("arrasto: erro ao escrever na saida padrao: " + reason + "\n");
  return kStandardOutputFailureStatus;
}

}  // namespace arrasto
