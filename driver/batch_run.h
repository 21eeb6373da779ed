// A batch of cases from the command line: each case read, checked, computed
// and written into one output directory, without editor or window; a case
// that fails is told and the batch goes on.
#ifndef ARRASTO_DRIVER_BATCH_RUN_H_
#define ARRASTO_DRIVER_BATCH_RUN_H_

#include <string>
#include <string_view>

#include "driver/command_line.h"
#include "sweep/drag_model.h"

namespace arrasto {

// The exit status of a batch whose first trouble was a case that ran but
// whose total or mean drag coefficient is not a finite number (its summary
// says "aviso").
inline constexpr int kNonFiniteResultStatus = 4;

// Runs every case of `options` in order. Returns the exit status: 0 when
// every case ran, otherwise the status of the first case that failed (or
// kNonFiniteResultStatus), then 38 when standard output refused a summary.
int run_batch(const BatchOptions& options);

// The CSV files' number form: the shortest text that reads back as the same
// double, with a decimal point, or (excel) a decimal comma.
std::string csv_number(double value, bool excel);

// Componentes_N.csv: the header line of a model's columns and one row per
// step, LF ends.
std::string components_header(std::span<const std::string_view> columns, bool excel);
std::string components_row(const StepRecord& step, std::size_t columns, bool excel);
// Mach_Cd_N.csv: "mach,cd_total" rows, no header.
std::string mach_cd_row(const StepRecord& step, bool excel);

// A text for a gnuplot script as one double-quoted string that gnuplot reads
// back byte for byte: every byte but letters, digits and a few plain signs
// written as an octal escape, so no quote, backquote (a shell command in
// gnuplot), line end or other special byte stays in it.
std::string gnuplot_string(std::string_view text);

// The script that writes the PNG picture `png` (1280x720) of the curve file
// `curve`: no window, no pause.
std::string batch_plot_script(std::string_view curve, std::string_view png);

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_BATCH_RUN_H_
