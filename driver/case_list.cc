#include "driver/case_list.h"

#include <span>
#include <utility>

#include "driver/run_names.h"
#include "platform/platform.h"
#include "services/file_units.h"
#include "services/routine_marker.h"
#include "services/value_reader.h"

namespace arrasto {
namespace {

// The one value of dados.txt, named as a failed read shows it.
constexpr std::string_view kCaseFileNameValueName = "nome do arquivo do caso";

}  // namespace

std::string read_case_file_name(std::string* line) {
  ARRASTO_ROUTINE();
  std::string case_file_name(kCaseFileNameLength, ' ');
  ReadTrace trace;
  ARRASTO_LINE(); open_unit(kCaseListUnit, kCaseListFileName);
  ARRASTO_LINE(); read_value(kCaseListUnit, std::span<char>(case_file_name),
                             ValueLabel{1, kCaseFileNameValueName}, trace);
  if (line != nullptr) *line = std::move(trace.line_from_value);
  ARRASTO_LINE(); close_unit(kCaseListUnit);
  return case_file_name;
}

namespace {

// Hints are console lines: anything but printable ASCII shows as "?".
std::string console_text(std::string_view text) {
  std::string shown;
  for (const char c : text) shown += (c >= ' ' && c <= '~') ? c : '?';
  return shown;
}

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string unquoted_name_hint(std::string_view line, bool file_exists) {
  if (file_exists || line.empty() || line.front() == '\'' || line.front() == '"') return {};
  std::size_t end = 0;
  while (end < line.size() && !is_blank_or_tab(line[end])) ++end;
  std::string_view whole = line;
  while (!whole.empty() && (is_blank_or_tab(whole.back()) || whole.back() == '\r')) {
    whole.remove_suffix(1);
  }
  if (whole.size() <= end) return {};  // nothing follows the name
  return "arrasto: dica: em dados.txt o nome do arquivo do caso parou no espaco: \"" +
         console_text(line.substr(0, end)) +
         "\"; um nome com espacos vai entre apostrofos, como '" + console_text(whole) + "'";
}

std::string missing_folder_hint() {
  // A folder as the system's users write it: "Entrada/", or "Entrada\" on Windows.
  const auto shown = [](std::string_view folder) {
    return std::string(folder) + platform::kPathSeparator;
  };
  for (const std::string_view folder : {"Entrada", "Saida"}) {
    platform::FileIdentity identity;
    if (!platform::file_identity(std::string(folder), identity)) {
      return "arrasto: dica: falta a pasta " + shown(folder) +
             " nesta pasta de trabalho; o programa nao cria pastas: comece-o na pasta "
             "que tem dados.txt, " + shown("Entrada") + " e " + shown("Saida");
    }
  }
  return {};
}

}  // namespace arrasto
