#include "driver/command_line.h"

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <variant>

#include "driver/case_values.h"
#include "driver/version.h"
#include "services/value_reader.h"

namespace arrasto {
namespace {

// The value's text as the only record of a file.
class OneRecord final : public RecordSource {
 public:
  explicit OneRecord(std::string_view text) : text_(text) {}
  bool next_record(std::string_view& record) override {
    if (used_) return false;
    used_ = true;
    record = text_;
    return true;
  }

 private:
  std::string_view text_;
  bool used_ = false;
};

CommandLine usage_error(std::string message) {
  CommandLine line;
  line.kind = CommandLine::Kind::kUsageError;
  line.error = std::move(message);
  return line;
}

bool is_one_of(std::string_view arg, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    if (arg == name) return true;
  }
  return false;
}

// "NOME=VALOR" into an override whose value reads; an error line otherwise.
std::string parse_override(std::string_view setting, ValueOverride& parsed) {
  const std::size_t equals = setting.find('=');
  if (equals == std::string_view::npos) {
    return "--definir espera NOME=VALOR, recebeu '" + std::string(setting) + "'";
  }
  const std::string_view key = setting.substr(0, equals);
  const CaseValueInfo* value = find_case_value(key);
  if (value == nullptr) {
    return "nome desconhecido em --definir: '" + std::string(key) + "'";
  }
  parsed.number = value->number;
  parsed.text = std::string(setting.substr(equals + 1));
  CaseInput scratch;
  ReadTrace trace;
  if (!apply_override(scratch, parsed, &trace)) {
    std::string error = "valor que nao se le em --definir " + std::string(setting);
    // The same advice a case file gets for "60,5".
    if (!trace.with_decimal_point.empty()) {
      error += " - use ponto decimal: " + trace.with_decimal_point;
    }
    return error;
  }
  return {};
}

}  // namespace

bool apply_override(CaseInput& in, const ValueOverride& override_value, ReadTrace* trace) {
  // A null value (nothing, a comma, a slash) would leave the value as it
  // was: not what the user asked for.
  const std::size_t first = override_value.text.find_first_not_of(" \t");
  if (first == std::string::npos || override_value.text[first] == ',' ||
      override_value.text[first] == '/') {
    return false;
  }
  CaseInput changed = in;
  OneRecord record(override_value.text);
  const ReadOutcome outcome = std::visit(
      [&record, trace](auto destination) {
        if constexpr (std::is_same_v<decltype(destination), std::span<char>>) {
          return read_value(record, destination, trace);
        } else {
          return read_value(record, *destination, trace);
        }
      },
      case_value_ref(changed, override_value.number));
  if (outcome != ReadOutcome::kDone) return false;
  in = changed;
  return true;
}

CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  if (args.empty()) return line;  // the guided workflow
  line.kind = CommandLine::Kind::kBatch;
  BatchOptions& batch = line.batch;

  bool only_cases = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (only_cases || arg == "-" || arg.empty() || arg.front() != '-') {
      batch.cases.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_cases = true;
      continue;
    }
    if (is_one_of(arg, {"-h", "--ajuda", "--help"})) {
      line.kind = CommandLine::Kind::kHelp;
      return line;
    }
    if (is_one_of(arg, {"-V", "--versao", "--version"})) {
      line.kind = CommandLine::Kind::kVersion;
      return line;
    }

    // The option's name and, for those that take one, its value: after "="
    // (--saida=DIR), glued (-oDIR) or the next argument.
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (arg.starts_with("--")) {
      if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
      }
    } else if (arg.size() > 2) {
      name = arg.substr(0, 2);
      value = arg.substr(2);
    }

    const bool takes_value = is_one_of(name, {"-o", "--saida", "--definir"});
    const bool is_flag = is_one_of(name, {"--sem-grafico", "--csv-excel", "-q", "--silencioso"});
    if (!takes_value && !is_flag) {
      return usage_error("opcao desconhecida: " + std::string(arg));
    }
    if (is_flag && value.has_value()) {
      return usage_error("a opcao " + std::string(name) + " nao leva valor");
    }
    if (takes_value && !value.has_value()) {
      if (i + 1 == args.size()) {
        return usage_error("falta o valor da opcao " + std::string(name));
      }
      value = args[++i];
    }

    if (name == "-o" || name == "--saida") {
      if (value->empty()) return usage_error("diretorio vazio em " + std::string(name));
      batch.output_directory = std::string(*value);
    } else if (name == "--definir") {
      ValueOverride parsed;
      if (std::string error = parse_override(*value, parsed); !error.empty()) {
        return usage_error(std::move(error));
      }
      batch.overrides.push_back(std::move(parsed));
    } else if (name == "--sem-grafico") {
      batch.plot = false;
    } else if (name == "--csv-excel") {
      batch.excel_csv = true;
    } else {
      batch.quiet = true;
    }
  }
  if (batch.cases.empty()) return usage_error("nenhum arquivo de caso indicado");
  return line;
}

std::string version_text() { return "arrasto " + std::string(kVersion) + "\n"; }

std::string usage_text() {
  std::string text =
      "Uso: arrasto\n"
      "     arrasto [opcoes] CASO...\n"
      "\n"
      "Sem argumentos, guia o trabalho de sempre: o editor em dados.txt e no\n"
      "arquivo de caso de Entrada/, o calculo, o editor na curva, o gnuplot e o\n"
      "editor no relatorio, com os resultados em Saida/.\n"
      "\n"
      "Com argumentos, calcula cada CASO (um arquivo de caso no formato dos de\n"
      "Entrada/, em qualquer lugar; - le um caso da entrada padrao) sem abrir\n"
      "editor nem janela, e grava no diretorio de saida, para o nome N do caso:\n"
      "  Curva_N.txt, Curva_trajetoria_N.txt (com o acento), N.txt\n"
      "                         os mesmos arquivos da execucao guiada\n"
      "  Curva_N.png            a curva, 1280x720, desenhada pelo gnuplot com o\n"
      "                         script Curva_N.gnu\n"
      "  Componentes_N.csv      cada termo do arrasto em cada passo de Mach\n"
      "  Mach_Cd_N.csv          mach,cd_total sem cabecalho: a curva de arrasto\n"
      "                         que simuladores de trajetoria leem\n"
      "Uma linha de resumo por caso vai para a saida padrao; falhas e avisos vao\n"
      "para a saida de erro, e o lote segue com o proximo caso.\n"
      "\n"
      "Opcoes:\n"
      "  -o, --saida DIR          grava em DIR (padrao: Saida), criado se faltar\n"
      "      --sem-grafico        nao roda o gnuplot\n"
      "      --definir NOME=VALOR troca um valor do caso antes do calculo; pode\n"
      "                           repetir. VALOR como no arquivo de caso e na\n"
      "                           unidade de comprimento do caso; um nome com\n"
      "                           espacos vai entre apostrofos: nome=\"'Meu foguete'\"\n"
      "      --csv-excel          CSV com ';' entre campos e virgula decimal\n"
      "  -q, --silencioso         sem as linhas de resumo\n"
      "  -h, --ajuda, --help      mostra esta ajuda\n"
      "  -V, --versao, --version  mostra a versao\n"
      "      --                   o que vem depois e sempre CASO\n"
      "\n"
      "NOMEs de --definir, na ordem do arquivo de caso:\n";
  for (const CaseValueInfo& value : kCaseValues) {
    std::string row = "  " + std::string(value.number < 10 ? " " : "") +
                      std::to_string(value.number) + "  " + std::string(value.key);
    row.resize(28, ' ');
    row += value.name;
    if (value.length) row += " *";
    text += row + "\n";
  }
  text +=
      "  * na unidade de comprimento do caso (valor 2), antes da conversao\n"
      "\n"
      "Status de saida: 0 quando todos os casos rodaram; senao o do primeiro caso\n"
      "que falhou (o numero do diagnostico, 29 para arquivo que nao existe, 3 para\n"
      "caso recusado, 4 para um total que nao e numero finito: resumo \"aviso\"),\n"
      "depois 38 se a saida padrao recusou uma linha; 2 para erro na linha de\n"
      "comando; nunca 0 se Ctrl+C interrompe.\n"
      "\n"
      "Exemplos:\n"
      "  arrasto Entrada/foguete.txt Entrada/outro.txt\n"
      "  arrasto -o estudo --sem-grafico --definir envergadura=60 foguete.txt\n";
  return text;
}

}  // namespace arrasto
