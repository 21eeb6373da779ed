// arrasto --importar ARQUIVO.ork: a design file written as a case file.
#ifndef ARRASTO_DRIVER_DESIGN_RUN_H_
#define ARRASTO_DRIVER_DESIGN_RUN_H_

#include <string>

#include "driver/command_line.h"
#include "openrocket/design_import.h"

namespace arrasto {

// The unit the case file of an import is written on.
inline constexpr int kImportedCaseUnit = 12;

// Imports options.design and writes <nome>.txt into the --saida directory
// (the working directory without it); prints the path written and then the
// notes, one per line. An existing file is never replaced: the case takes
// the first free name "<nome> (2)", "<nome> (3)"..., and a note says so.
// Returns 0, or kDesignRefusedStatus with the reason on standard error and
// nothing written (10 when even the numbered names are all taken).
int run_import(const BatchOptions& options);

// Where the case of `imported` goes below `directory` ("" or "." for the
// working directory).
std::string imported_case_path(const std::string& directory, const CaseInput& in);

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_DESIGN_RUN_H_
