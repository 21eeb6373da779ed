// The command line: no argument runs the guided workflow; otherwise the
// arguments ask for the usage text, the version, or a batch of cases.
#ifndef ARRASTO_DRIVER_COMMAND_LINE_H_
#define ARRASTO_DRIVER_COMMAND_LINE_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_input.h"
#include "services/value_reader.h"
#include "sweep/drag_model.h"

namespace arrasto {

// The exit status of a command line that cannot be carried out.
inline constexpr int kUsageErrorStatus = 2;

// One --definir NOME=VALOR: the value's number (1 to 32), or the extra it
// sets, and its text, as it would be written in a case file.
struct ValueOverride {
  int number = 0;
  std::string text;
  const CaseExtraInfo* extra = nullptr;  // set for a `chave = valor` key
};

struct BatchOptions {
  std::string output_directory = "Saida";
  bool output_directory_given = false;  // --saida or -o was used
  bool plot = true;          // --sem-grafico turns it off
  bool excel_csv = false;    // --csv-excel: ';' between fields, decimal comma
  bool quiet = false;        // --silencioso: no summary lines
  ModelChoice model = ModelChoice::kClassico;  // --modelo
  std::vector<ValueOverride> overrides;
  // Paths; "-" is standard input. Views of the arguments, which live as
  // long as the process: a batch of many cases holds no copy of them.
  std::vector<std::string_view> cases;
  // Design files (.ork): the lowest stage imported, counted from the bottom
  // (--etapa N); 1 is the whole stack.
  int lowest_stage = 1;
  // --importar ARQUIVO: the design to write as a case file (kImport).
  std::string_view design;
};

struct CommandLine {
  enum class Kind { kInteractive, kHelp, kVersion, kBatch, kImport, kUsageError };
  Kind kind = Kind::kInteractive;
  BatchOptions batch;       // kBatch, kImport
  std::string error;        // kUsageError: one line, without its end
};

// The options of a batch, each described once: the parser, the lists of what
// takes a value and the usage text all come from this table.
enum class OptionArity {
  kFlag,           // takes no value
  kValue,          // --name=VALUE, -nVALUE or the next argument
  kWholeArgument,  // only the argument as written (--ajuda, --): no value
};

struct OptionParse;  // what parsing has gathered so far

struct CommandOption {
  std::string_view short_name;  // "-o", or empty
  std::string_view long_name;   // "--saida"
  std::string_view alias;       // another long name, or empty
  std::string_view value_name;  // "DIR" in the usage text; empty without value
  OptionArity arity;
  std::string_view help;        // its lines of the usage text, '\n' between
  // Takes the option as named and its value (empty for the others); returns
  // a usage error line, or empty.
  std::string (*apply)(OptionParse& parse, std::string_view name, std::string_view value);
};

std::span<const CommandOption> command_options();

// The arguments after the program's name; the result views them.
CommandLine parse_command_line(std::span<const std::string_view> args);

// Puts the override's value into `in`, read as the case file's reader reads
// it; false (and `in` unchanged) when the text does not read as a value of
// its type. `trace`, when given, tells what the reader found.
bool apply_override(CaseInput& in, const ValueOverride& override_value,
                    ReadTrace* trace = nullptr);

// The usage text of --ajuda (ASCII, LF line ends).
std::string usage_text();

// What --versao prints, with its line end.
std::string version_text();

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_COMMAND_LINE_H_
