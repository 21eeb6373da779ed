// The floor for a whole run of arrasto: the same sequence of system writes
// the program makes, with records prepared in advance, so that its wall time
// is what the writes alone cost.
//
//   write_floor STEPS CASE_NAME
//
// Run it in a working directory with a Saida/ folder and standard output sent
// where the program's goes. Like the program it opens the curve and
// trajectory files, writes the header and per step two console lines, one
// curve record and one trajectory record (one write each), then the plot
// script and the report; each file is cut after its first record. It reads no
// input and launches nothing: those cost the program a few milliseconds.
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const std::string& name) {
  std::perror((std::string(what) + " " + name).c_str());
  std::exit(1);
}

// A file written as the program's file units write: every record handed to
// the system at once, the file cut directly after the first one.
class RecordFile {
 public:
  explicit RecordFile(std::string name) : name_(std::move(name)) {
    fd_ = ::open(name_.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd_ < 0) fail("open", name_);
  }
  // Standard output: never cut.
  RecordFile() : name_("stdout"), fd_(STDOUT_FILENO), truncate_pending_(false) {}

  void write_record(std::string_view record_with_line_end) {
    const ssize_t written = ::write(fd_, record_with_line_end.data(), record_with_line_end.size());
    if (written != static_cast<ssize_t>(record_with_line_end.size())) fail("write", name_);
    if (truncate_pending_) {
      const off_t here = ::lseek(fd_, 0, SEEK_CUR);
      if (here < 0 || ::ftruncate(fd_, here) != 0) fail("ftruncate", name_);
      truncate_pending_ = false;
    }
  }

  void close() {
    if (::close(fd_) != 0) fail("close", name_);
  }

 private:
  std::string name_;
  int fd_ = -1;
  bool truncate_pending_ = true;
};

// Records of the program's sizes (72, 24, 72 and 48 characters) and line ends.
constexpr std::string_view kConsoleFirst =
    "  0.500000000000000       0.000000000000000E+000 -0.250000000000000     \r\n";
constexpr std::string_view kConsoleSecond = "  1.000000000000000E-003\r\n";
constexpr std::string_view kCurveRecord =
    "  0.500000000000000        612.000000000000       0.450000000000000     \r\n";
constexpr std::string_view kTrajectoryRecord =
    "   612.000000000000       0.450000000000000     \r\n";

std::string curve_header() {
  return std::string("  # N\xFAmero de Mach            V(km/h)           Coeficiente de arrasto\r\n");
}

std::vector<std::string> plot_script(const std::string& case_name) {
  std::string plot = "plot './Saida/Curva_" + case_name + ".txt'using 2:3 notitle linetype 7";
  std::string out = "set out './Saida/Curva_" + case_name + ".png'";
  plot.resize(100, ' ');
  out.resize(100, ' ');
  return {"set xlabel 'Velocidade (Km/h)'\r\n", "set ylabel 'Coeficiente de Arrasto'\r\n",
          "set title 'Curva CD vs V'\r\n",      "set grid\r\n",
          "set timestamp\r\n",                  "set style data linespoints\r\n",
          "set size noratio\r\n",               "set key left bottom\r\n",
          plot + "\r\n",                        "pause -1 ' Continua ? '\r\n",
          "set term png nocrop enhanced size 1280,720\r\n",
          out + "\r\n",                         "replot\r\n",
          "\r\n"};
}

std::vector<std::string> report() {
  return {" COEFICIENTE DE ARRASTO PARA MACHI =   2.00000000000000     \r\n",
          " \r\n",
          " Coeficiente de arrasto de atrito:  0.193413310325554     \r\n",
          " \r\n",
          " Coeficiente de arrasto de base:  0.123920964387934     \r\n",
          " \r\n",
          " Coeficiente de arrasto do tubo-guia:  1.793745022506925E-002\r\n",
          " \r\n",
          " Coeficiente de arrasto de press\xE3o:  0.6879203    \r\n",
          " \r\n",
          " Coeficiente de arrasto de interfer\xEAncia:  1.793745022506925E-002\r\n",
          " \r\n",
          " \r\n",
          " COEFICIENTE DE ARRASTO TOTAL:   1.08965511196882     \r\n",
          " \r\n",
          " COEFICIENTE DE ARRASTO M\xC9""DIO:  0.694965511196882     \r\n"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_floor STEPS CASE_NAME\n");
    return 2;
  }
  const long steps = std::strtol(argv[1], nullptr, 10);
  const std::string case_name = argv[2];

  RecordFile curve("Saida/Curva_" + case_name + ".txt");
  RecordFile trajectory("Saida/Curva_trajet\xC3\xB3ria_" + case_name + ".txt");
  RecordFile console;
  curve.write_record(curve_header());
  for (long step = 1; step <= steps; ++step) {
    console.write_record(kConsoleFirst);
    console.write_record(kConsoleSecond);
    curve.write_record(kCurveRecord);
    trajectory.write_record(kTrajectoryRecord);
  }
  curve.close();
  trajectory.close();

  RecordFile script("Comandos_Gnu.gnu");
  for (const std::string& record : plot_script(case_name)) script.write_record(record);
  script.close();

  RecordFile report_file("Saida/" + case_name + ".txt");
  for (const std::string& record : report()) report_file.write_record(record);
  report_file.close();
  return 0;
}
