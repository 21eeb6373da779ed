#include "driver/design_run.h"

#include "case/case_writer.h"
#include "case/text_field.h"
#include "driver/design_file.h"
#include "platform/platform.h"
#include "services/diagnostics.h"
#include "services/file_units.h"
#include "services/standard_streams.h"

namespace arrasto {
namespace {

// As the batch calls a file name that the units would cut.
constexpr int kBadFileName = 43;

}  // namespace

std::string imported_case_path(const std::string& directory, const CaseInput& in) {
  std::string path = directory == "." ? "" : directory;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  // The units skip leading blanks of a name.
  if (!path.empty() && path.front() == ' ') path.insert(0, "./");
  return path + trimmed_text({in.case_name.data(), in.case_name.size()}) + ".txt";
}

int run_import(const BatchOptions& options) {
  const std::string design(options.design);
  ImportedDesign imported;
  try {
    imported = import_design_file(design, DesignImportOptions{options.lowest_stage});
  } catch (const DesignRefused& refused) {
    write_standard_error("arrasto: " + design + ": projeto recusado: " + refused.what() + "\n");
    return kDesignRefusedStatus;
  }
  const std::string directory = options.output_directory_given ? options.output_directory : ".";
  if (directory != ".") platform::make_directories(directory);
  const std::string path = imported_case_path(directory, imported.in);
  if (path.size() > platform::kMaxPathLength) {
    const RunFailure failure = run_failure(kBadFileName, kImportedCaseUnit, path);
    write_standard_error(failure.message);
    return failure.status;
  }
  open_unit(kImportedCaseUnit, path);
  write_bytes_to_unit(kImportedCaseUnit, case_file_text(imported.in));
  close_unit(kImportedCaseUnit);

  std::string text = platform::file_name_text(path) + "\n";
  for (const std::string& note : imported.notes) text += note + "\n";
  write_standard_output(text);
  return 0;
}

}  // namespace arrasto
