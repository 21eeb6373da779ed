#include "driver/design_file.h"

#include "platform/platform.h"

namespace arrasto {
namespace {

std::string_view without_line_end(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

DesignImportOptions design_import_options(const BatchOptions& options) {
  DesignImportOptions import_options;
  import_options.lowest_stage = options.lowest_stage;
  import_options.classic_model_notes = options.model == ModelChoice::kClassico;
  return import_options;
}

std::string read_design_bytes(const std::string& path) {
  const platform::OpenResult opened = platform::open_for_reading(path);
  if (opened.failure != platform::OpenFailure::kNone) {
    throw DesignRefused("o arquivo " + path + " nao pode ser aberto: " +
                        (opened.failure == platform::OpenFailure::kNotFound
                             ? std::string("nao existe")
                             : std::string(without_line_end(
                                   platform::system_error_text(opened.system_error)))));
  }
  std::string bytes;
  char chunk[1 << 16];
  std::ptrdiff_t count = 0;
  // A little more than the limit: anything longer is refused as too large.
  while ((count = platform::read_chunk(opened.handle, chunk, sizeof chunk)) > 0) {
    bytes.append(chunk, static_cast<std::size_t>(count));
    if (bytes.size() > kMaxDesignXmlBytes + sizeof chunk) break;
  }
  platform::close_file(opened.handle);
  if (count < 0) throw DesignRefused("o arquivo " + path + " nao pode ser lido");
  return bytes;
}

ImportedDesign import_design_file(const std::string& path, const DesignImportOptions& options) {
  return import_design(read_design_bytes(path), options);
}

}  // namespace arrasto
