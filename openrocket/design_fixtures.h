// For tests: the design files of tests/designs/ with the cases they must
// give, and a small valid design whose parts a test replaces. The importer's
// tests and the runs' tests of imported designs share them.
#ifndef ARRASTO_OPENROCKET_DESIGN_FIXTURES_H_
#define ARRASTO_OPENROCKET_DESIGN_FIXTURES_H_

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace arrasto::design_fixtures {

inline const std::string kDesigns = std::string(ARRASTO_SOURCE_DIR) + "/tests/designs/";

inline std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// --- each design file and the case it must give -------------------------------

struct DesignCase {
  const char* design;     // tests/designs/<design>.ork
  int lowest_stage;
  const char* expected;   // tests/designs/<expected>.txt and .notas
};

inline constexpr DesignCase kDesignCases[] = {
    // ogive, one tube, trapezoidal fins, lug, inner parts, saved flights
    DesignCase{"minimo", 1, "minimo"},
    // LV-Haack, airfoil fins with cant and fillet, boattail, rail buttons,
    // two finishes, a name with / and :
    DesignCase{"haack_cauda", 1, "haack_cauda"},
    // power nose, M section, a step with length, a third diameter,
    // elliptical fins, two lugs, a forced-Cd transition, a device name
    DesignCase{"secao_m", 1, "secao_m"},
    // two stages, free-form fins, a pod set, an accented name
    DesignCase{"duas_etapas", 1, "duas_etapas"}, DesignCase{"duas_etapas", 2, "duas_etapas_2"},
    // version 1.0: "auto" radii without a value, no finish, a parabolic
    // nose, a zero-length tail transition
    DesignCase{"versao_antiga", 1, "versao_antiga"}};

// The test's name: the expected case's.
inline std::string design_case_name(const ::testing::TestParamInfo<DesignCase>& info) {
  return std::string(info.param.expected);
}

// --- a small valid design ------------------------------------------------------

// A small valid design whose parts a test replaces.
inline std::string design_with(const std::string& nose, const std::string& tube,
                               const std::string& version = "1.10") {
  return "<?xml version='1.0' encoding='utf-8'?>\n<openrocket version=\"" + version +
         "\"><rocket><name>R</name><subcomponents><stage><name>S</name><subcomponents>" + nose +
         tube + "</subcomponents></stage></subcomponents></rocket></openrocket>";
}
inline const std::string kNose =
    "<nosecone><name>N</name><length>0.1</length><shape>ogive</shape>"
    "<aftradius>0.02</aftradius></nosecone>";
inline std::string tube(const std::string& radius = "0.02", const std::string& fins = "") {
  return "<bodytube><name>T</name><length>0.3</length><radius>" + radius +
         "</radius><subcomponents>" + fins + "</subcomponents></bodytube>";
}
inline std::string fins(const std::string& root, const std::string& height) {
  return "<trapezoidfinset><name>F</name><fincount>3</fincount><thickness>0.003</thickness>"
         "<rootchord>" + root + "</rootchord><tipchord>0.02</tipchord><sweeplength>0.02"
         "</sweeplength><height>" + height + "</height></trapezoidfinset>";
}

}  // namespace arrasto::design_fixtures

#endif  // ARRASTO_OPENROCKET_DESIGN_FIXTURES_H_
