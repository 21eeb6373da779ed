// Importing a rocket design file (.ork) as a case: the rocket's outer shape,
// fins, lug and rail buttons mapped onto the 32 values and the optional
// chave = valor values, with a note for everything the case cannot say
// exactly.
#ifndef ARRASTO_OPENROCKET_DESIGN_IMPORT_H_
#define ARRASTO_OPENROCKET_DESIGN_IMPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "case/case_input.h"
#include "openrocket/design_container.h"

namespace arrasto {

// What a design leaves unsaid: the air and the sweep of an imported case.
inline constexpr double kImportAirTemperatureC = 15.0;
inline constexpr double kImportAirPressureKpa = 101.325;
inline constexpr double kImportTransitionRe = 5e5;
inline constexpr double kImportMaxMach = 2.0;
inline constexpr int kImportMachSteps = 40;

// The most a design's XML may hold. Real designs, saved flights included,
// have a few thousand elements nested a dozen levels deep; past these the
// file is refused before its tree is built, so that any file up to the
// size limit is read or refused in bounded time and memory.
inline constexpr std::size_t kMaxDesignElements = 500000;
inline constexpr std::size_t kMaxDesignDepth = 200;
// The most different notes an import gives; the rest are counted in one
// last line. A note said many times is given once, with its count.
inline constexpr std::size_t kMaxDesignNotes = 200;

struct DesignImportOptions {
  // Stages are numbered from the bottom: 1 is the lowest (the first to
  // burn). Stage N and every stage above it are imported; 1, the default,
  // is the whole stack. A stage above 1 is named in the case name
  // ("Foguete etapa 2"), so that its results and the whole stack's never
  // share a file name.
  int lowest_stage = 1;
  // Notes on what the classic model cannot compute (a cone nose, rounded
  // fins past Mach 1); off where the case runs under the modern model only.
  bool classic_model_notes = true;
};

struct ImportedDesign {
  CaseInput in;                    // millimetres (length_unit 1)
  std::vector<std::string> notes;  // one ASCII line each, no line end
};

// The case a design file's bytes give. Throws DesignRefused.
ImportedDesign import_design(std::string_view bytes, const DesignImportOptions& options = {});

// Whether a case path names a design file: it ends in ".ork", in any case.
bool is_design_path(std::string_view path);

// A rocket's name (UTF-8) as a case name the program runs (Windows-1252, at
// most 100 characters): characters a case name or a file name cannot hold
// become "_", a Windows device name gets a "_" after it, an empty name
// becomes "foguete".
std::string case_name_from_design(std::string_view utf8_name);

// The case name `name` with `suffix` after it (" etapa 2", " (2)"), `name`
// cut so that both fit in a case name: the suffix is what tells two cases
// of one rocket apart, so it is never the part cut.
std::string case_name_with_suffix(std::string_view name, std::string_view suffix);

}  // namespace arrasto

#endif  // ARRASTO_OPENROCKET_DESIGN_IMPORT_H_
