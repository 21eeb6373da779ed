#include "driver/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>
#include <variant>

#include "case/case_values.h"
#include "driver/version.h"
#include "services/value_reader.h"

namespace arrasto {
namespace {

CommandLine usage_error(std::string message) {
  CommandLine line;
  line.kind = CommandLine::Kind::kUsageError;
  line.error = std::move(message);
  return line;
}

// "NOME=VALOR" into an override whose value reads; an error line otherwise.
std::string parse_override(std::string_view setting, ValueOverride& parsed) {
  const std::size_t equals = setting.find('=');
  if (equals == std::string_view::npos) {
    return "--definir espera NOME=VALOR, recebeu '" + std::string(setting) + "'";
  }
  const std::string_view key = setting.substr(0, equals);
  parsed.text = std::string(setting.substr(equals + 1));
  if (const CaseExtraInfo* extra = find_case_extra(key)) {
    parsed.extra = extra;
    CaseExtras scratch;
    if (const std::optional<CaseExtraProblem> problem =
            set_case_extra(scratch, *extra, parsed.text)) {
      return "valor que nao se le em --definir " + std::string(setting) + ": " + problem->why;
    }
    return {};
  }
  const CaseValueInfo* value = find_case_value(key);
  if (value == nullptr) {
    return "nome desconhecido em --definir: '" + std::string(key) + "'";
  }
  parsed.number = value->number;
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
  if (override_value.extra != nullptr) {
    CaseExtras changed = in.extras;
    if (set_case_extra(changed, *override_value.extra, override_value.text)) return false;
    in.extras = changed;
    return true;
  }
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

// What parsing has gathered so far; the options' actions add to it.
struct OptionParse {
  CommandLine line;
  bool only_cases = false;  // after "--"
  bool only_model = true;   // no option but --modelo so far
};

namespace {

std::string set_output_directory(OptionParse& parse, std::string_view name,
                                 std::string_view value) {
  if (value.empty()) return "diretorio vazio em " + std::string(name);
  parse.line.batch.output_directory = std::string(value);
  parse.line.batch.output_directory_given = true;
  return {};
}

std::string set_design(OptionParse& parse, std::string_view name, std::string_view value) {
  if (value.empty()) return "arquivo vazio em " + std::string(name);
  if (!parse.line.batch.design.empty()) return "--importar so pode vir uma vez";
  parse.line.batch.design = value;
  return {};
}

std::string set_lowest_stage(OptionParse& parse, std::string_view name, std::string_view value) {
  int stage = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), stage);
  if (error != std::errc() || end != value.data() + value.size() || stage < 1) {
    return "valor invalido em " + std::string(name) + ": '" + std::string(value) +
           "' (um numero de etapa, 1 ou mais)";
  }
  parse.line.batch.lowest_stage = stage;
  return {};
}

std::string add_override(OptionParse& parse, std::string_view, std::string_view value) {
  ValueOverride parsed;
  if (std::string error = parse_override(value, parsed); !error.empty()) return error;
  parse.line.batch.overrides.push_back(std::move(parsed));
  return {};
}

std::string set_model(OptionParse& parse, std::string_view, std::string_view value) {
  const std::optional<ModelChoice> model = find_model(value);
  if (!model) {
    return "modelo desconhecido em --modelo: '" + std::string(value) +
           "' (classico ou moderno)";
  }
  parse.line.batch.model = *model;
  return {};
}

std::string no_plot(OptionParse& parse, std::string_view, std::string_view) {
  parse.line.batch.plot = false;
  return {};
}

std::string excel_csv(OptionParse& parse, std::string_view, std::string_view) {
  parse.line.batch.excel_csv = true;
  return {};
}

std::string quiet(OptionParse& parse, std::string_view, std::string_view) {
  parse.line.batch.quiet = true;
  return {};
}

std::string help(OptionParse& parse, std::string_view, std::string_view) {
  parse.line.kind = CommandLine::Kind::kHelp;
  return {};
}

std::string version(OptionParse& parse, std::string_view, std::string_view) {
  parse.line.kind = CommandLine::Kind::kVersion;
  return {};
}

std::string only_cases_follow(OptionParse& parse, std::string_view, std::string_view) {
  parse.only_cases = true;
  return {};
}

using enum OptionArity;

// Every option once: how it is written, what it takes, its lines of the
// usage text, what it does. The usage text lists them in this order.
constexpr CommandOption kOptions[] = {
    {"-o", "--saida", "", "DIR", kValue,
     "grava em DIR (padrao: Saida), criado se faltar", &set_output_directory},
    {"", "--sem-grafico", "", "", kFlag, "nao roda o gnuplot", &no_plot},
    {"", "--definir", "", "NOME=VALOR", kValue,
     "troca um valor do caso antes do calculo; pode\n"
     "repetir. VALOR como no arquivo de caso e na\n"
     "unidade de comprimento do caso; um nome com\n"
     "espacos vai entre apostrofos: nome=\"'Meu foguete'\"",
     &add_override},
    {"", "--modelo", "", "NOME", kValue,
     "o modelo de arrasto: classico (padrao), o de\n"
     "sempre, ou moderno, de metodos publicados, que\n"
     "le tambem as chaves extras do caso. Sem CASO,\n"
     "a execucao guiada com esse modelo",
     &set_model},
    {"", "--importar", "", "ARQUIVO", kValue,
     "le o projeto do OpenRocket ARQUIVO (.ork) e grava\n"
     "o caso <nome>.txt em milimetros no diretorio de\n"
     "--saida (padrao: o atual); diz o caminho gravado\n"
     "e, uma por linha, o que nao foi representado\n"
     "exatamente. Um .ork dado como CASO e importado\n"
     "e calculado direto (as notas na saida de erro)",
     &set_design},
    {"", "--etapa", "", "N", kValue,
     "de um projeto de varias etapas, importa da etapa\n"
     "N para cima (1 e a de baixo, a primeira a queimar;\n"
     "padrao: 1, o foguete inteiro)",
     &set_lowest_stage},
    {"", "--csv-excel", "", "", kFlag, "CSV com ';' entre campos e virgula decimal",
     &excel_csv},
    {"-q", "--silencioso", "", "", kFlag, "sem as linhas de resumo", &quiet},
    {"-h", "--ajuda", "--help", "", kWholeArgument, "mostra esta ajuda", &help},
    {"-V", "--versao", "--version", "", kWholeArgument, "mostra a versao", &version},
    {"", "--", "", "", kWholeArgument, "o que vem depois e sempre CASO", &only_cases_follow},
};

const CommandOption* find_option(std::string_view name) {
  for (const CommandOption& option : kOptions) {
    if (name == option.short_name || name == option.long_name ||
        (!option.alias.empty() && name == option.alias)) {
      return &option;
    }
  }
  return nullptr;
}

// The column where the options' descriptions start in the usage text.
constexpr std::size_t kUsageDescriptionColumn = 27;

// "  -o, --saida DIR          grava em DIR ...", continued lines indented.
std::string options_usage() {
  std::string text;
  for (const CommandOption& option : kOptions) {
    std::string row = "  ";
    if (option.short_name.empty()) {
      row += "    ";
    } else {
      row += option.short_name;
      row += ", ";
    }
    row += option.long_name;
    if (!option.alias.empty()) {
      row += ", ";
      row += option.alias;
    }
    if (!option.value_name.empty()) {
      row += ' ';
      row += option.value_name;
    }
    row.resize(std::max(row.size() + 1, kUsageDescriptionColumn), ' ');
    for (const char c : option.help) {
      row += c;
      if (c == '\n') row.append(kUsageDescriptionColumn, ' ');
    }
    text += row + "\n";
  }
  return text;
}

// "   8  passos                numero de passos": a key of --definir.
std::string key_row(std::string_view number, std::string_view key, std::string_view name,
                    bool length) {
  std::string row(number);
  row += "  ";
  row += key;
  row.resize(28, ' ');
  row += name;
  if (length) row += " *";
  return row + "\n";
}

}  // namespace

std::span<const CommandOption> command_options() { return kOptions; }

CommandLine parse_command_line(std::span<const std::string_view> args) {
  OptionParse parse;
  CommandLine& line = parse.line;
  if (args.empty()) return line;  // the guided workflow
  line.kind = CommandLine::Kind::kBatch;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (parse.only_cases || arg == "-" || arg.empty() || arg.front() != '-') {
      line.batch.cases.emplace_back(arg);
      continue;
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

    const CommandOption* option = find_option(name);
    if (option == nullptr || (option->arity == OptionArity::kWholeArgument && value)) {
      return usage_error("opcao desconhecida: " + std::string(arg));
    }
    if (option->arity == OptionArity::kFlag && value.has_value()) {
      return usage_error("a opcao " + std::string(name) + " nao leva valor");
    }
    if (option->arity == OptionArity::kValue && !value.has_value()) {
      if (i + 1 == args.size()) {
        return usage_error("falta o valor da opcao " + std::string(name));
      }
      value = args[++i];
    }
    if (option->apply != &set_model) parse.only_model = false;
    if (std::string error = option->apply(parse, name, value.value_or("")); !error.empty()) {
      return usage_error(std::move(error));
    }
    // --ajuda and --versao win wherever they stand.
    if (line.kind != CommandLine::Kind::kBatch) return line;
  }
  if (!line.batch.design.empty()) {
    if (!line.batch.cases.empty()) {
      return usage_error("--importar nao leva CASO: " + std::string(line.batch.cases.front()));
    }
    line.kind = CommandLine::Kind::kImport;
    return line;
  }
  if (line.batch.cases.empty()) {
    // "arrasto --modelo moderno": the guided workflow with that model.
    if (parse.only_model) {
      line.kind = CommandLine::Kind::kInteractive;
      return line;
    }
    return usage_error("nenhum arquivo de caso indicado");
  }
  return line;
}

std::string version_text() { return "arrasto " + std::string(kVersion) + "\n"; }

std::string usage_text() {
  std::string text =
      "Uso: arrasto\n"
      "     arrasto [opcoes] CASO...\n"
      "     arrasto --importar ARQUIVO.ork [--saida DIR] [--etapa N]\n"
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
      "  Mach_Cd_N_motor_ligado.csv, Mach_Cd_N_motor_desligado.csv\n"
      "                         com bocal (valores 24-25): a mesma curva com o\n"
      "                         motor queimando e com a base inteira\n"
      "Uma linha de resumo por caso vai para a saida padrao; falhas e avisos vao\n"
      "para a saida de erro, e o lote segue com o proximo caso.\n"
      "\n"
      "Opcoes:\n";
  text += options_usage();
  text +=
      "\n"
      "NOMEs de --definir, na ordem do arquivo de caso:\n";
  for (const CaseValueInfo& value : kCaseValues) {
    const std::string number = std::to_string(value.number);
    text += key_row((value.number < 10 ? "   " : "  ") + number, value.key, value.name,
                    value.length);
  }
  text +=
      "  * na unidade de comprimento do caso (valor 2), antes da conversao\n"
      "\n"
      "Chaves extras, em linhas 'chave = valor' depois do valor 32 do caso (e\n"
      "em --definir); so o modelo moderno as le, o classico avisa que as ignora:\n";
  for (const CaseExtraInfo& extra : kCaseExtras) {
    text += key_row("    ", extra.key, extra.name, extra.length);
  }
  text +=
      "  nariz 1 a 4 como o valor 9, 5 von Karman, 6 LV-Haack, 7 potencia r~x^n\n"
      "  com expoente_nariz n de 0 a 1 (padrao 0.5); secao_aletas 0 cantos\n"
      "  retos, 1 arredondados, 2 aerofolio, 3 cunha dupla, 4 cunha simples (ou\n"
      "  chanfro no bordo de ataque), 5 chanfro nos dois bordos; chanfro_aletas\n"
      "  maior que 0; cauda conica nos ultimos cauda_comprimento do corpo (de 0\n"
      "  ao comprimento do corpo) ate cauda_diametro (maior que 0); rugosidade\n"
      "  em micrometros, 0 ou mais, ou acabamento pelo nome: espelhado (0 um),\n"
      "  polimento_fino (0.5), polido (2), pintura_otima (5), pintura_lisa (20),\n"
      "  pintura_comum (60), sem_acabamento (150), aspero_sem_acabamento (250),\n"
      "  aspero (500). Sem elas, o modelo moderno usa o valor 9 como nariz, o\n"
      "  valor 15 como secao e pintura_comum como superficie.\n"
      "\n"
      "Status de saida: 0 quando todos os casos rodaram; senao o do primeiro caso\n"
      "que falhou (o numero do diagnostico, 29 para arquivo que nao existe, 3 para\n"
      "caso recusado, 4 para um total que nao e numero finito: resumo \"aviso\",\n"
      "5 para projeto .ork recusado), depois 38 se a saida padrao recusou uma\n"
      "linha; 2 para erro na linha de comando; nunca 0 se Ctrl+C interrompe.\n"
      "\n"
      "Um caso importado de um .ork usa ar ao nivel do mar (15 C, 101.325 kPa),\n"
      "Reynolds de transicao 5e5 e Mach ate 2 em 40 passos; --definir os troca.\n"
      "\n"
      "Exemplos:\n"
      "  arrasto Entrada/foguete.txt Entrada/outro.txt\n"
      "  arrasto -o estudo --sem-grafico --definir envergadura=60 foguete.txt\n"
      "  arrasto --modelo moderno --definir secao_aletas=3 foguete.txt\n"
      "  arrasto --importar projeto.ork --saida Entrada\n"
      "  arrasto --modelo moderno --definir mach_max=1.2 projeto.ork\n";
  return text;
}

}  // namespace arrasto
