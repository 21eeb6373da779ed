#include "models/classico/Cd_interferencia.h"

#include <gtest/gtest.h>

namespace arrasto {
namespace {

// Three fins 3 mm thick, mean chord 75 mm, tip chord 50 mm (root 100 mm), on a
// 50 mm body, with the fins' friction coefficient at Mach 0.5 of the realistic
// case. python3: cf*(2*3/75+1)*50*50*3/ref -> 0.014244726896616326
// (with the root chord in place of the tip chord it would be twice that).
TEST(CdinterferenciaTest, TipChordTimesBodyDiameter) {
  const double fin_cf = 0.0034530192415742887;
  const double thickness = 3, mean_chord = 75, tip_chord = 50, body_diameter = 50;
  const double fin_count = 3, reference_area = 1963.4954084936207;
  double cd = -12345.0;
  CDINTERFERENCIA(fin_cf, thickness, mean_chord, tip_chord, body_diameter,
                  fin_count, reference_area, cd);
  EXPECT_EQ(cd, 0.014244726896616326);
}

}  // namespace
}  // namespace arrasto
