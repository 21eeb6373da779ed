// GRAFICOS: writes the gnuplot script that plots the drag curve on screen
// and then saves it as a PNG picture under ./Saida/.
#ifndef ARRASTO_DRIVER_GNU_H_
#define ARRASTO_DRIVER_GNU_H_

#include <string>
#include <string_view>

#include "services/value_writer.h"

namespace arrasto {

// "plot './Saida/<curve file name>'using 2:3 notitle linetype 7" and
// "set out './Saida/Curva_<name>.png'": filled with blanks to 100 bytes, or
// longer when the names need it; the names as gnuplot reads them back into
// the names of the files (platform::file_name_text), both in UTF-8 when one
// of them has to be.
std::string plot_command(std::string_view saida);
std::string output_command(std::string_view saida);

// The 14 records of the script for case name `saida`, in one formatted write;
// a 15th, "set encoding utf8", comes first when the names are in UTF-8.
void write_plot_script(RecordSink& sink, std::string_view saida);

// Writes Comandos_Gnu.gnu in the working directory on unit 7 for the case
// name `SAIDA` (a 100-character field). Unit 7 is closed before and after.
void GRAFICOS(std::string_view SAIDA);

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_GNU_H_
