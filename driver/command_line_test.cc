#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case/case_values.h"
#include "case/surface_finish.h"
#include "services/value_writer.h"

namespace arrasto {
namespace {

using Kind = CommandLine::Kind;

CommandLine parse(std::vector<std::string_view> args) { return parse_command_line(args); }

TEST(CommandLineTest, NoArgumentIsTheGuidedWorkflow) {
  EXPECT_EQ(parse({}).kind, Kind::kInteractive);
}

TEST(CommandLineTest, HelpAndVersionWinWhereverTheyStand) {
  struct Case {
    std::vector<std::string_view> args;
    Kind kind;
  };
  const Case table[] = {
      {{"-h"}, Kind::kHelp},
      {{"--ajuda"}, Kind::kHelp},
      {{"--help"}, Kind::kHelp},
      {{"a.txt", "-o", "x", "--ajuda"}, Kind::kHelp},
      {{"-V"}, Kind::kVersion},
      {{"--versao"}, Kind::kVersion},
      {{"--version", "a.txt"}, Kind::kVersion},
      // After "--" it is a case file name.
      {{"--", "--ajuda"}, Kind::kBatch},
  };
  for (const Case& c : table) EXPECT_EQ(parse(c.args).kind, c.kind) << c.args[0];
}

TEST(CommandLineTest, OptionsOfABatch) {
  const CommandLine line = parse({"--sem-grafico", "-o", "dir a", "a.txt", "--csv-excel", "-",
                                  "--definir", "envergadura=60", "--definir=passos=8", "-q",
                                  "--", "-b.txt", "--saida=x"});
  ASSERT_EQ(line.kind, Kind::kBatch) << line.error;
  const BatchOptions& batch = line.batch;
  EXPECT_EQ(batch.output_directory, "dir a");
  EXPECT_FALSE(batch.plot);
  EXPECT_TRUE(batch.excel_csv);
  EXPECT_TRUE(batch.quiet);
  EXPECT_EQ(batch.cases, (std::vector<std::string_view>{"a.txt", "-", "-b.txt", "--saida=x"}));
  ASSERT_EQ(batch.overrides.size(), 2u);
  EXPECT_EQ(batch.overrides[0].number, find_case_value("envergadura")->number);
  EXPECT_EQ(batch.overrides[0].text, "60");
  EXPECT_EQ(batch.overrides[1].number, 8);
  EXPECT_EQ(batch.overrides[1].text, "8");
}

TEST(CommandLineTest, DefaultsAndGluedValues) {
  const CommandLine plain = parse({"a.txt"});
  EXPECT_EQ(plain.batch.output_directory, "Saida");
  EXPECT_TRUE(plain.batch.plot);
  EXPECT_FALSE(plain.batch.excel_csv);
  EXPECT_FALSE(plain.batch.quiet);
  EXPECT_EQ(parse({"-ox", "a.txt"}).batch.output_directory, "x");
  EXPECT_EQ(parse({"--saida=y", "a.txt"}).batch.output_directory, "y");
  EXPECT_EQ(parse({"-o", "-q", "a.txt"}).batch.output_directory, "-q");
}

TEST(CommandLineTest, UsageErrors) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view error;
  };
  const Case table[] = {
      {{"--grafico", "a.txt"}, "opcao desconhecida: --grafico"},
      {{"-x", "a.txt"}, "opcao desconhecida: -x"},
      {{"-hq"}, "opcao desconhecida: -hq"},
      {{"a.txt", "-o"}, "falta o valor da opcao -o"},
      {{"a.txt", "--saida"}, "falta o valor da opcao --saida"},
      {{"a.txt", "--definir"}, "falta o valor da opcao --definir"},
      {{"--saida=", "a.txt"}, "diretorio vazio em --saida"},
      {{"--csv-excel=1", "a.txt"}, "a opcao --csv-excel nao leva valor"},
      {{"-qq", "a.txt"}, "a opcao -q nao leva valor"},
      {{"--definir", "span=1", "a.txt"}, "nome desconhecido em --definir: 'span'"},
      {{"--definir", "=1", "a.txt"}, "nome desconhecido em --definir: ''"},
      {{"--definir", "envergadura", "a.txt"}, "--definir espera NOME=VALOR, recebeu 'envergadura'"},
      {{"--definir", "envergadura=", "a.txt"}, "valor que nao se le em --definir envergadura="},
      {{"--definir", "envergadura=,", "a.txt"}, "valor que nao se le em --definir envergadura=,"},
      {{"--definir", "passos=/", "a.txt"}, "valor que nao se le em --definir passos=/"},
      {{"--definir", "passos=abc", "a.txt"}, "valor que nao se le em --definir passos=abc"},
      {{"--definir", "aletas=T", "a.txt"}, "valor que nao se le em --definir aletas=T"},
      {{"-o", "x"}, "nenhum arquivo de caso indicado"},
      {{"--"}, "nenhum arquivo de caso indicado"},
  };
  for (const Case& c : table) {
    const CommandLine line = parse(c.args);
    EXPECT_EQ(line.kind, Kind::kUsageError) << c.args[0];
    EXPECT_EQ(line.error, c.error);
  }
}

// Values read as a case file's line reads them, into the field of the key.
TEST(CommandLineTest, OverridesReadAsTheCaseFileDoes) {
  CaseInput in;
  EXPECT_TRUE(apply_override(in, {19, "60.5"}));
  EXPECT_EQ(in.fin_span, 60.5);
  EXPECT_TRUE(apply_override(in, {19, "7e1 mm"}));  // the rest of a line is a comment
  EXPECT_EQ(in.fin_span, 70);
  EXPECT_TRUE(apply_override(in, {8, "16"}));
  EXPECT_EQ(in.mach_steps, 16);
  EXPECT_TRUE(apply_override(in, {1, "'Meu foguete'"}));
  EXPECT_EQ(std::string(in.case_name.data(), 13), "Meu foguete  ");
  EXPECT_TRUE(apply_override(in, {1, "Outro"}));
  EXPECT_EQ(std::string(in.case_name.data(), 6), "Outro ");
  // A value that does not read leaves the case as it was.
  EXPECT_FALSE(apply_override(in, {8, "muitos"}));
  EXPECT_EQ(in.mach_steps, 16);
}

TEST(CommandLineTest, ModelIsChosenOnceAndAloneStartsTheGuidedRun) {
  EXPECT_EQ(parse({"a.txt"}).batch.model, ModelChoice::kClassico);
  EXPECT_EQ(parse({"--modelo", "moderno", "a.txt"}).batch.model, ModelChoice::kModerno);
  EXPECT_EQ(parse({"--modelo=moderno", "--modelo=classico", "a.txt"}).batch.model,
            ModelChoice::kClassico);
  // A shortcut "arrasto --modelo moderno": the guided run with that model.
  const CommandLine guided = parse({"--modelo", "moderno"});
  EXPECT_EQ(guided.kind, Kind::kInteractive);
  EXPECT_EQ(guided.batch.model, ModelChoice::kModerno);
  EXPECT_EQ(parse({"--modelo", "moderno", "-o", "x"}).error, "nenhum arquivo de caso indicado");
  EXPECT_EQ(parse({"--modelo", "moderno", "--"}).error, "nenhum arquivo de caso indicado");
  EXPECT_EQ(parse({"--modelo", "novo", "a.txt"}).error,
            "modelo desconhecido em --modelo: 'novo' (classico ou moderno)");
  EXPECT_EQ(parse({"a.txt", "--modelo"}).error, "falta o valor da opcao --modelo");
}

// The table drives the parser and the usage text: every option of it is
// listed, every name of it parses, and a value reaches it in each form.
TEST(CommandLineTest, EveryOptionOfTheTableIsListedAndParses) {
  const std::string usage = usage_text();
  for (const CommandOption& option : command_options()) {
    const std::string name(option.long_name);
    EXPECT_NE(usage.find(" " + name), std::string::npos) << name;
    std::vector<std::string> spellings{name};
    if (!option.short_name.empty()) spellings.emplace_back(option.short_name);
    if (!option.alias.empty()) spellings.emplace_back(option.alias);
    for (const std::string& spelling : spellings) {
      const CommandLine bare = parse({spelling, "a.txt"});
      switch (option.arity) {
        case OptionArity::kFlag:
          EXPECT_EQ(bare.kind, Kind::kBatch) << spelling << ": " << bare.error;
          EXPECT_EQ(parse({spelling + "=1", "a.txt"}).error,
                    "a opcao " + spelling + " nao leva valor");
          break;
        case OptionArity::kValue:
          // "a.txt" is taken as the value: no case is left, which only an
          // import does without.
          EXPECT_EQ(bare.kind, name == "--importar" ? Kind::kImport : Kind::kUsageError)
              << spelling;
          EXPECT_EQ(parse({"a.txt", spelling}).error, "falta o valor da opcao " + spelling);
          break;
        case OptionArity::kWholeArgument:
          EXPECT_NE(bare.kind, Kind::kUsageError) << spelling << ": " << bare.error;
          EXPECT_EQ(parse({spelling + "=1", "a.txt"}).error,
                    "opcao desconhecida: " + spelling + "=1");
          break;
      }
    }
  }
}

TEST(CommandLineTest, ImportTakesADesignAndNoCase) {
  const CommandLine plain = parse({"--importar", "x.ork"});
  EXPECT_EQ(plain.kind, Kind::kImport);
  EXPECT_EQ(plain.batch.design, "x.ork");
  EXPECT_FALSE(plain.batch.output_directory_given);
  EXPECT_EQ(plain.batch.lowest_stage, 1);

  const CommandLine placed = parse({"--etapa=2", "--importar=x.ork", "-o", "Entrada"});
  EXPECT_EQ(placed.kind, Kind::kImport);
  EXPECT_TRUE(placed.batch.output_directory_given);
  EXPECT_EQ(placed.batch.output_directory, "Entrada");
  EXPECT_EQ(placed.batch.lowest_stage, 2);

  EXPECT_EQ(parse({"--importar", "x.ork", "caso.txt"}).error, "--importar nao leva CASO: caso.txt");
  EXPECT_EQ(parse({"--importar", "x.ork", "--importar", "y.ork"}).error,
            "--importar so pode vir uma vez");
  // --etapa also picks the stages of a design given as a case.
  const CommandLine batch = parse({"--etapa", "3", "x.ork"});
  EXPECT_EQ(batch.kind, Kind::kBatch);
  EXPECT_EQ(batch.batch.lowest_stage, 3);
  for (const char* stage : {"0", "-1", "dois", "2x", ""}) {
    EXPECT_EQ(parse({std::string("--etapa=") + stage, "x.ork"}).kind, Kind::kUsageError) << stage;
  }
}

TEST(CommandLineTest, UsageListsEveryKey) {
  const std::string usage = usage_text();
  // Built by appending: GCC 12 warns (-Wrestrict) on " " + key + " " here.
  const auto lists = [&usage](std::string_view key) {
    std::string listed(1, ' ');
    listed += key;
    listed += ' ';
    return usage.find(listed) != std::string::npos;
  };
  for (const CaseValueInfo& value : kCaseValues) EXPECT_TRUE(lists(value.key)) << value.key;
  for (const CaseExtraInfo& extra : kCaseExtras) EXPECT_TRUE(lists(extra.key)) << extra.key;
  for (const SurfaceFinish& finish : kSurfaceFinishes) {
    const std::string named = std::string(finish.name) + " (" +
                              shortest_real_text(finish.micrometres);
    EXPECT_NE(usage.find(named), std::string::npos) << named;
  }
  for (const char c : usage) EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 127)) << int(c);
  EXPECT_EQ(version_text(), "arrasto " ARRASTO_VERSION "\n");
}

}  // namespace
}  // namespace arrasto
