#include "driver/Gnu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arrasto {
namespace {

class MemorySink : public RecordSink {
 public:
  void write_record(std::string_view record) override { records.emplace_back(record); }
  std::vector<std::string> records;
};

std::string field_of(std::string_view text) {
  std::string field(text);
  field.resize(100, ' ');
  return field;
}

std::vector<std::string> script_for(std::string_view case_name) {
  MemorySink sink;
  write_plot_script(sink, field_of(case_name));
  return sink.records;
}

TEST(PlotScriptTest, FourteenRecordsWithTheCaseInRecordsNineAndTwelve) {
  const std::vector<std::string> expected = {
      "set xlabel 'Velocidade (Km/h)'",
      "set ylabel 'Coeficiente de Arrasto'",
      "set title 'Curva CD vs V'",
      "set grid",
      "set timestamp",
      "set style data linespoints",
      "set size noratio",
      "set key left bottom",
      field_of("plot './Saida/Curva_Foguete_cone.txt'using 2:3 notitle linetype 7"),
      "pause -1 ' Continua ? '",
      "set term png nocrop enhanced size 1280,720",
      field_of("set out './Saida/Curva_Foguete_cone.png'"),
      "replot",
      "",
  };
  EXPECT_EQ(script_for("Foguete_cone"), expected);
  // A blank-led name reads the same.
  EXPECT_EQ(script_for("   Foguete_cone"), expected);
}

// "plot './Saida/Curva_" is 20 characters and ".txt'using 2:3 notitle
// linetype 7" 33, so a name of 47 fills the field exactly and 48 loses the
// final "7". "set out './Saida/Curva_" is 23 and ".png'" 5: 72 fit.
TEST(PlotScriptTest, LongNamesAreCutAtOneHundredCharacters) {
  const std::string n47(47, 'p'), n48(48, 'p'), n72(72, 'o'), n73(73, 'o');
  EXPECT_EQ(plot_command(field_of(n47)),
            "plot './Saida/Curva_" + n47 + ".txt'using 2:3 notitle linetype 7");
  EXPECT_EQ(plot_command(field_of(n48)),
            "plot './Saida/Curva_" + n48 + ".txt'using 2:3 notitle linetype ");
  EXPECT_EQ(output_command(field_of(n72)), "set out './Saida/Curva_" + n72 + ".png'");
  EXPECT_EQ(output_command(field_of(n73)), "set out './Saida/Curva_" + n73 + ".png");
  for (const std::string& name : {n47, n48, n72, n73}) {
    const std::vector<std::string> records = script_for(name);
    ASSERT_EQ(records.size(), 14u);
    EXPECT_EQ(records[8].size(), 100u);
    EXPECT_EQ(records[11].size(), 100u);
  }
}

TEST(PlotScriptTest, AllBlankNamePlotsCurvaDotTxt) {
  const std::vector<std::string> records = script_for("");
  ASSERT_EQ(records.size(), 14u);
  EXPECT_EQ(records[8], field_of("plot './Saida/Curva_.txt'using 2:3 notitle linetype 7"));
  EXPECT_EQ(records[11], field_of("set out './Saida/Curva_.png'"));
}

}  // namespace
}  // namespace arrasto
