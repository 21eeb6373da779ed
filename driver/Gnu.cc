#include "driver/Gnu.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "case/text_field.h"
#include "driver/run_names.h"
#include "platform/file_names.h"
#include "platform/platform.h"
#include "services/file_units.h"
#include "services/routine_marker.h"

namespace arrasto {
namespace {

// Records 9 and 12 are filled up to this length, never cut at it.
constexpr std::size_t kCommandFieldLength = 100;

using E = EditItem;

// The script: eight settings, the plot, a pause on screen, then the same
// plot again into the PNG file. The record end after "replot" leaves a last,
// empty record.
const std::array kPlotScriptEdits{
    E::Literal("set xlabel 'Velocidade (Km/h)'"), E::RecordEnd(),
    E::Literal("set ylabel 'Coeficiente de Arrasto'"), E::RecordEnd(),
    E::Literal("set title 'Curva CD vs V'"), E::RecordEnd(),
    E::Literal("set grid"), E::RecordEnd(),
    // The long form: newer gnuplot versions stop at the short "set time".
    E::Literal("set timestamp"), E::RecordEnd(),
    E::Literal("set style data linespoints"), E::RecordEnd(),
    // A fixed aspect ratio would squash the curve flat: drag coefficients are
    // a thousand times smaller than the speeds.
    E::Literal("set size noratio"), E::RecordEnd(),
    E::Literal("set key left bottom"), E::RecordEnd(),
    E::WholeText(), E::RecordEnd(),
    E::Literal("pause -1 ' Continua ? '"), E::RecordEnd(),
    E::Literal("set term png nocrop enhanced size 1280,720"), E::RecordEnd(),
    E::WholeText(), E::RecordEnd(),
    E::Literal("replot"), E::RecordEnd(),
    E::ListEnd(),
};

// The same, for names that only UTF-8 can carry to gnuplot: it is told so
// before it reads them.
const std::vector<EditItem> kUtf8PlotScriptEdits = [] {
  std::vector<EditItem> edits{E::Literal("set encoding utf8"), E::RecordEnd()};
  edits.insert(edits.end(), kPlotScriptEdits.begin(), kPlotScriptEdits.end());
  return edits;
}();

// Whether the script names its files in UTF-8: a letter of them has no
// place in the code page gnuplot reads names in by default.
bool names_in_utf8(std::string_view saida) {
  return platform::file_name_text_is_utf8(
      concatenate({trim(curve_file_name(saida)), trimmed_text(saida)}));
}

// gnuplot opens the names as they stand in the script, so they are written
// in text that it turns into the names the run gave its files; a name that
// makes the command longer than its field is written whole, since a cut one
// opens nothing.
std::string command_naming_files(std::string_view saida,
                                 std::initializer_list<std::string_view> pieces) {
  const std::string text = concatenate(pieces);
  std::string command =
      names_in_utf8(saida) ? platform::utf8_file_name(text) : platform::file_name_text(text);
  if (command.size() < kCommandFieldLength) {
    command.append(kCommandFieldLength - command.size(), ' ');
  }
  return command;
}

}  // namespace

std::string plot_command(std::string_view saida) {
  // The curve file as the run wrote it: its name is cut at its own field.
  const std::string curve = curve_file_name(saida);
  return command_naming_files(saida,
                              {"plot './Saida/", trim(curve), "'using 2:3 notitle linetype 7"});
}

std::string output_command(std::string_view saida) {
  return command_naming_files(saida, {"set out './Saida/Curva_", trimmed_text(saida), ".png'"});
}

void write_plot_script(RecordSink& sink, std::string_view saida) {
  ARRASTO_ROUTINE();
  const std::string plot = plot_command(saida);
  const std::string output = output_command(saida);
  const std::array<std::string_view, 2> fields{plot, output};
  if (names_in_utf8(saida)) {
    ARRASTO_LINE(); write_formatted(sink, kUtf8PlotScriptEdits, fields);
  } else {
    ARRASTO_LINE(); write_formatted(sink, kPlotScriptEdits, fields);
  }
}

void GRAFICOS(std::string_view SAIDA) {
  ARRASTO_ROUTINE();
  ARRASTO_LINE(); open_unit(kPlotScriptUnit, kPlotScriptFileName);
  UnitRecordSink script(kPlotScriptUnit);
  ARRASTO_LINE(); write_plot_script(script, SAIDA);
  ARRASTO_LINE(); close_unit(kPlotScriptUnit);
}

}  // namespace arrasto
