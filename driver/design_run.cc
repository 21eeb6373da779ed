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
// As the units call a file that may not be replaced.
constexpr int kCannotOverwrite = 10;

}  // namespace

std::string imported_case_path(const std::string& directory, const CaseInput& in) {
  std::string path = directory == "." ? "" : directory;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') {
    path += platform::kPathSeparator;
  }
  // The units skip leading blanks of a name.
  if (!path.empty() && path.front() == ' ') path.insert(0, "./");
  return path + trimmed_text({in.case_name.data(), in.case_name.size()}) + ".txt";
}

namespace {

// How many numbered names an import tries before it gives up.
constexpr int kMostNumberedNames = 999;

bool path_taken(const std::string& path) {
  platform::FileIdentity identity;
  return platform::file_identity(path, identity);
}

// An existing case is never replaced: it may be another rocket of the same
// name, or a case edited by hand since. The case takes the first free name
// "<nome> (2)", "<nome> (3)"... and its results are named after it too.
// False when every numbered name is taken.
bool choose_free_case_name(const std::string& directory, ImportedDesign& imported,
                           std::string& path) {
  path = imported_case_path(directory, imported.in);
  if (!path_taken(path)) return true;
  const std::string taken = path;
  const std::string name = trimmed_text({imported.in.case_name.data(), imported.in.case_name.size()});
  for (int number = 2; number <= kMostNumberedNames; ++number) {
    const std::string numbered = case_name_with_suffix(name, " (" + std::to_string(number) + ")");
    imported.in.case_name.fill(' ');
    std::copy(numbered.begin(), numbered.end(), imported.in.case_name.begin());
    path = imported_case_path(directory, imported.in);
    if (!path_taken(path)) {
      imported.notes.insert(imported.notes.begin(),
                            platform::file_name_text(taken) + " ja existe e fica como esta: "
                            "caso gravado como '" + numbered + "'");
      return true;
    }
  }
  path = taken;
  return false;
}

}  // namespace

int run_import(const BatchOptions& options) {
  const std::string design(options.design);
  ImportedDesign imported;
  try {
    imported = import_design_file(design, design_import_options(options));
  } catch (const DesignRefused& refused) {
    write_standard_error("arrasto: " + design + ": projeto recusado: " + refused.what() + "\n");
    return kDesignRefusedStatus;
  }
  const std::string directory = options.output_directory_given ? options.output_directory : ".";
  if (directory != ".") platform::make_directories(directory);
  std::string path;
  if (!choose_free_case_name(directory, imported, path)) {
    const RunFailure failure = run_failure(kCannotOverwrite, kImportedCaseUnit, path);
    write_standard_error("arrasto: " + design + ": " + platform::file_name_text(path) +
                         " ja existe, e tambem os nomes numerados ate (" +
                         std::to_string(kMostNumberedNames) + "): nada gravado\n" +
                         failure.message);
    return failure.status;
  }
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
