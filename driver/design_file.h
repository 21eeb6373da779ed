// The one place a design file is read from disk; the importer itself works
// on its bytes.
#ifndef ARRASTO_DRIVER_DESIGN_FILE_H_
#define ARRASTO_DRIVER_DESIGN_FILE_H_

#include <string>

#include "driver/command_line.h"
#include "openrocket/design_import.h"

namespace arrasto {

// The import options a command line asks for: its stage, and the classic
// model's notes only where that model runs.
DesignImportOptions design_import_options(const BatchOptions& options);

// The bytes of the design file at `path`, read whole, a little beyond the
// importer's limit at most. Throws DesignRefused when the file cannot be
// read.
std::string read_design_bytes(const std::string& path);

// The case the design file at `path` gives, read whole. Throws
// DesignRefused, also when the file cannot be read.
ImportedDesign import_design_file(const std::string& path,
                                  const DesignImportOptions& options = {});

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_DESIGN_FILE_H_
