#include "services/standard_streams.h"

#include "platform/platform.h"

namespace arrasto {
namespace {

void write_if_usable(platform::FileHandle stream, std::string_view text) {
  if (platform::handle_usable(stream)) platform::write_bytes(stream, text.data(), text.size());
}

}  // namespace

void write_standard_output(std::string_view text) {
  write_if_usable(platform::standard_output(), text);
}

void write_standard_error(std::string_view text) {
  write_if_usable(platform::standard_error(), text);
}

}  // namespace arrasto
