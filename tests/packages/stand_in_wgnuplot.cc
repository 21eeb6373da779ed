// Stands in for gnuplot's Windows program in the package tests. Appends one
// line to chamadas.log beside itself: the working directory, every argument
// between brackets, and whether the first argument names a file there.
// Built with the Windows cross compiler by test-packages.sh.
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  // The C runtime's full path of this program (argv[0] is the name as typed).
  const char* self = _pgmptr;
  if (self == nullptr) return 3;
  namespace fs = std::filesystem;
  std::ofstream log(fs::path(self).parent_path() / "chamadas.log",
                    std::ios::app | std::ios::binary);
  log << "dir=" << fs::current_path().string();
  for (int i = 1; i < argc; ++i) log << " [" << argv[i] << "]";
  const bool script_here = argc > 1 && fs::is_regular_file(argv[1]);
  log << " script=" << (script_here ? "sim" : "nao") << "\n";
  return log ? 0 : 4;
}
