#include "case/case_extras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case/case_file.h"
#include "case/surface_finish.h"

namespace arrasto {
namespace {

TEST(CaseExtrasTest, GoodLinesSetTheirKeys) {
  CaseExtrasReader reader;
  for (const char* line :
       {"", "   ", "nariz = 7", "expoente_nariz=0.25 potencia", "\tsecao_aletas = 3 dupla cunha",
        "chanfro_aletas = 1.5e1", "cauda_comprimento = 800", "cauda_diametro = 40",
        "rugosidade = 0\r"}) {
    EXPECT_FALSE(reader.read_line(line).has_value()) << line;
  }
  EXPECT_FALSE(reader.finish(800).has_value());
  CaseExtras expected;
  expected.nose_shape = 7;
  expected.nose_exponent = 0.25;
  expected.fin_section = 3;
  expected.fin_bevel = 15;
  expected.tail_length = 800;
  expected.tail_diameter = 40;
  expected.roughness_um = 0;
  EXPECT_EQ(reader.extras(), expected);
  // Every key but acabamento, which says what rugosidade says.
  EXPECT_EQ(case_extra_keys_set(expected).size(), kCaseExtras.size() - 1);
}

// A finish by name: a word of the table, its description after it; a case
// file gives either a finish or a height, and the one set last holds.
TEST(CaseExtrasTest, FinishByName) {
  CaseExtrasReader reader;
  EXPECT_FALSE(reader.read_line("acabamento = pintura_lisa   acabamento da superficie"));
  ASSERT_TRUE(reader.extras().finish.has_value());
  EXPECT_EQ(kSurfaceFinishes[static_cast<std::size_t>(*reader.extras().finish)].micrometres, 20);
  const auto both = reader.read_line("rugosidade = 35");
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->status, 64);
  EXPECT_EQ(both->line, 2);
  EXPECT_NE(both->why.find("de so um"), std::string::npos) << both->why;

  CaseExtrasReader unknown;
  const auto wrong = unknown.read_line("acabamento = tinta");
  ASSERT_TRUE(wrong.has_value());
  EXPECT_EQ(wrong->status, 64);
  EXPECT_EQ(wrong->why, "acabamento deve ser um de: " + surface_finish_names());

  CaseExtras extras = reader.extras();
  EXPECT_FALSE(set_case_extra(extras, *find_case_extra("rugosidade"), "35"));
  EXPECT_EQ(extras.roughness_um, 35.0);
  EXPECT_FALSE(extras.finish) << "the height given last holds";
  EXPECT_FALSE(set_case_extra(extras, *find_case_extra("acabamento"), "aspero"));
  EXPECT_FALSE(extras.roughness_um) << "the finish given last holds";
}

TEST(CaseExtrasTest, BadLinesNameTheirLineAndKey) {
  struct Bad {
    std::string line;
    int status;
    std::string why;
  };
  const Bad table[] = {
      {"asa = 3", 59, "chave desconhecida"},
      {"nariz 5 = 3", 59, "esperado nariz = valor"},
      {"nariz =", 59, "falta o valor de nariz"},
      {"nariz = /", 59, "falta o valor de nariz"},
      {"nariz = cinco", 59, "nariz nao se le"},
      {"nariz = 0", 64, "nariz deve ser de 1 a 7"},
      {"nariz = 8", 64, "nariz deve ser de 1 a 7"},
      {"nariz = 2.5", 64, "nariz deve ser um numero inteiro"},
      {"expoente_nariz = 1.01", 64, "expoente_nariz deve ser de 0 a 1"},
      {"expoente_nariz = 0,5", 59, "use ponto decimal: 0.5"},
      {"secao_aletas = -1", 64, "secao_aletas deve ser de 0 a 5"},
      {"secao_aletas = 6", 64, "secao_aletas deve ser de 0 a 5"},
      {"chanfro_aletas = 0", 64, "chanfro_aletas deve ser maior que 0"},
      {"cauda_comprimento = -1", 64, "cauda_comprimento deve ser 0 ou mais"},
      {"cauda_diametro = 0", 64, "cauda_diametro deve ser maior que 0"},
      {"rugosidade = -0.1", 64, "rugosidade deve ser 0 ou mais"},
      {"rugosidade = NaN", 64, "rugosidade deve ser 0 ou mais"},
      {"rugosidade = Infinity", 64, "rugosidade deve ser 0 ou mais"},
  };
  for (const Bad& bad : table) {
    CaseExtrasReader reader;
    EXPECT_FALSE(reader.read_line("").has_value());
    const auto failure = reader.read_line("  " + bad.line);
    ASSERT_TRUE(failure.has_value()) << bad.line;
    EXPECT_EQ(failure->status, bad.status) << bad.line;
    EXPECT_EQ(failure->line, 2) << bad.line;
    EXPECT_EQ(failure->found, bad.line);
    EXPECT_NE(failure->why.find(bad.why), std::string::npos) << failure->why;
  }
}

// What each reader does with a line after value 32: the classic model
// ignores the extras, so it passes over an unknown key with a word and a
// note silently; the modern model reads them, so an unknown key is a typo
// (59) and a note is passed over with a word. Known keys are checked by both.
TEST(CaseExtrasTest, NotesAndUnknownKeysDependOnWhoReadsTheExtras) {
  struct Case {
    std::string line;
    ExtrasUse use;
    int status;        // 0: no failure
    std::string word;  // in the passed-over warning; empty: none
  };
  const Case table[] = {
      {"Notas: foguete da turma B", ExtrasUse::kIgnored, 0, ""},
      {"Notas: foguete da turma B", ExtrasUse::kRead, 0, "ignorada como nota"},
      {"Aletas afiadas", ExtrasUse::kRead, 0, "ignorada como nota"},
      {"nariz 5", ExtrasUse::kRead, 0, "ignorada como nota"},
      {"asa = 3", ExtrasUse::kIgnored, 0, "ignorada: chave desconhecida"},
      {"Massa = 120 g", ExtrasUse::kIgnored, 0, "ignorada: chave desconhecida"},
      {"asa = 3", ExtrasUse::kRead, 59, ""},
      {"nariz = cinco", ExtrasUse::kIgnored, 59, ""},
      {"nariz 5 = 3", ExtrasUse::kIgnored, 59, ""},
  };
  for (const Case& c : table) {
    CaseExtrasReader reader(c.use);
    EXPECT_FALSE(reader.read_line("rugosidade = 5").has_value());
    const auto failure = reader.read_line(" " + c.line);
    EXPECT_EQ(failure ? failure->status : 0, c.status) << c.line;
    if (c.word.empty()) {
      EXPECT_TRUE(reader.passed_over().empty()) << c.line;
      continue;
    }
    ASSERT_EQ(reader.passed_over().size(), 1u) << c.line;
    const CaseExtrasReader::Failure& passed = reader.passed_over()[0];
    EXPECT_EQ(passed.line, 2) << c.line;
    EXPECT_EQ(passed.found, c.line);
    EXPECT_NE(passed.why.find(c.word), std::string::npos) << passed.why;
    // The key set before is still there; the line passed over set nothing.
    EXPECT_EQ(case_extra_keys_set(reader.extras()), std::vector<std::string_view>{"rugosidade"});
  }
}

TEST(CaseExtrasTest, APassedOverLineIsAWarningNamingFileAndLine) {
  const CaseExtrasReader::Failure passed{0, 3, "Notas: turma B", "ignorada como nota"};
  EXPECT_EQ(passed_over_warning("Entrada/caso.txt", 32, passed),
            "arrasto: aviso: Entrada/caso.txt, linha 35: \"Notas: turma B\" - ignorada como nota");
}

TEST(CaseExtrasTest, AKeyTwiceAndATailLongerThanTheBodyAreRefused) {
  CaseExtrasReader twice;
  EXPECT_FALSE(twice.read_line("rugosidade = 5").has_value());
  const auto again = twice.read_line("rugosidade = 5");
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->status, 59);
  EXPECT_EQ(again->why, "rugosidade dada duas vezes");

  CaseExtrasReader tail;
  EXPECT_FALSE(tail.read_line("cauda_comprimento = 801 mm").has_value());
  EXPECT_FALSE(tail.read_line("cauda_diametro = 40").has_value());
  EXPECT_FALSE(tail.finish(801).has_value());
  const auto longer = tail.finish(800);
  ASSERT_TRUE(longer.has_value());
  EXPECT_EQ(longer->status, 64);
  EXPECT_EQ(longer->line, 1) << "the line of the tail's length";
  EXPECT_EQ(longer->found, "cauda_comprimento = 801 mm");
}

TEST(CaseExtrasOverrideTest, ATailLongerThanTheBodyIsRefusedWhateverSetIt) {
  CaseInput in;
  std::fill(in.case_name.begin(), in.case_name.end(), ' ');
  in.case_name[0] = 'x';
  in.nose_shape = 1;
  in.air_pressure_kpa = 101.325;
  in.body_length = 100;
  EXPECT_TRUE(case_refusal_notices(in).empty());
  in.extras.tail_length = 100;
  EXPECT_TRUE(case_refusal_notices(in).empty());
  in.extras.tail_length = 100.5;
  const std::vector<std::string> notices = case_refusal_notices(in);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0],
            "Caso recusado: cauda_comprimento deve ser no maximo o comprimento do corpo (100)");
}

}  // namespace
}  // namespace arrasto
