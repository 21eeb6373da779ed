// The model's physical orderings over random valid rockets and the fuzz
// target's finds: one test per relation, each rocket against a copy with one
// change, on the Mach grid of ordering_machs(). A failure names the rocket
// (its seed), its key numbers and the Mach number.
#include "models/moderno/orderings.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "models/moderno/random_rocket.h"

namespace arrasto::moderno {
namespace {

constexpr std::uint64_t kRandomRockets = 300;
constexpr int kShownFailures = 3;  // the rest are counted

Rocket seeded_rocket(std::uint64_t seed) {
  SplitMix source(seed);
  return random_rocket(source);
}

// Found by the fuzz target: one thick wedge fin (section 4) swept 62 degrees,
// its leading edge sonic at Mach 2.15, where the whole set's Mach-plane
// length made one fin draw more than two.
Rocket one_swept_wedge_fin() {
  Rocket r;
  r.air_temperature_k = 255.29;
  r.air_pressure_pa = 57705;
  r.body_transition_re = 0;
  r.fin_transition_re = 9.6e6;
  r.nose_shape = NoseShape::kPowerSeries;
  r.nose_exponent = 0.316;
  r.nose_length = 0.126;
  r.nose_diameter = 0.382;
  r.body_length = 14.2;
  r.body_diameter = 0.4767;
  r.tail_diameter = r.body_diameter;
  r.fin_count = 1;
  r.fin_section = FinSection::kSingleWedge;
  r.fin_thickness = 0.0204;
  r.fin_root_chord = 0.143;
  r.fin_tip_chord = 0.1385;
  r.fin_span = 0.702;
  r.fin_sweep_length = 1.3435;
  r.fin_bevel = 0.0628;
  return r;
}

struct NamedRocket {
  std::string name;
  Rocket rocket;
};

// The seeded random rockets, then the fuzz target's finds.
const std::vector<NamedRocket>& test_rockets() {
  static const std::vector<NamedRocket> rockets = [] {
    std::vector<NamedRocket> all;
    for (std::uint64_t seed = 1; seed <= kRandomRockets; ++seed) {
      all.push_back({"seed " + std::to_string(seed), seeded_rocket(seed)});
    }
    all.push_back({"one swept wedge fin", one_swept_wedge_fin()});
    return all;
  }();
  return rockets;
}

struct Failures {
  int count = 0;
  std::string shown;  // the first kShownFailures in full
};

template <typename Check>
Failures failures_over_test_rockets(Check check) {
  const std::vector<double> machs = ordering_machs();
  Failures failures;
  for (const NamedRocket& r : test_rockets()) {
    const std::optional<OrderingFailure> failure = check(r.rocket, machs);
    if (!failure) continue;
    if (++failures.count <= kShownFailures) {
      failures.shown += describe(*failure) + "\n  " + r.name + ": " + describe(r.rocket) + "\n";
    }
  }
  return failures;
}

template <typename Check>
void expect_holds_for_test_rockets(Check check) {
  const Failures failures = failures_over_test_rockets(check);
  EXPECT_EQ(failures.count, 0) << "rockets failing of " << test_rockets().size() << ":\n"
                               << failures.shown;
}

class OrderingTest : public testing::TestWithParam<std::size_t> {};

TEST_P(OrderingTest, HoldsForTestRockets) {
  const Ordering& ordering = orderings()[GetParam()];
  const auto check = [&](const Rocket& r, const std::vector<double>& machs) {
    return check_ordering(ordering, r, machs);
  };
  expect_holds_for_test_rockets(check);
}

// Test names from the relations': letters and digits only.
std::string test_name(const testing::TestParamInfo<std::size_t>& info) {
  std::string name;
  bool upper = true;
  for (const char c : std::string(orderings()[info.param].name)) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter) {
      upper = true;
      continue;
    }
    name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Moderno, OrderingTest,
                         testing::Range<std::size_t>(0, orderings().size()), test_name);

// Scaled up and down by factors that are not powers of two, so that every
// scaled length is rounded.
TEST(ScalingTest, SameReynoldsAndMachGiveTheSameCd) {
  for (const double k : {0.013, 0.37, 7.1, 230.0}) {
    SCOPED_TRACE(k);
    expect_holds_for_test_rockets([&](const Rocket& r, const std::vector<double>& machs) {
      return check_scaling(r, k, machs);
    });
  }
}

// A flare of a micrometre on a 0.1 m body, between a step and a cone:
// whether it is taken as a step must not depend on the scale.
TEST(ScalingTest, AShortFlareIsTheSameShapeAtEveryScale) {
  Rocket r;
  r.nose_shape = NoseShape::kCone;
  r.nose_length = 0.3;
  r.nose_diameter = 0.1;
  r.body_length = 0.9;
  r.body_diameter = 0.1;
  r.tail_diameter = 0.12;
  for (const double tail_length : {0.3e-6, 5e-6, 0.02}) {
    r.tail_length = tail_length;
    for (const double k : {0.013, 7.1}) {
      const std::optional<OrderingFailure> failure = check_scaling(r, k, ordering_machs());
      EXPECT_FALSE(failure.has_value()) << describe(*failure) << ", tail " << tail_length;
    }
  }
}

// The relations catch what they are for: a rocket whose change lowers the
// value fails, with the relation's name and the Mach number.
TEST(OrderingCheckTest, ReportsTheFirstMachWhereARelationFails) {
  const Ordering reversed{"reversed", [](const Rocket& r) {
                            Rocket with_lug = r;
                            with_lug.has_lug = true;
                            with_lug.lug_outer_diameter = 0.1 * r.body_diameter;
                            with_lug.lug_length = r.body_diameter;
                            Rocket bare = with_lug;
                            bare.has_lug = false;
                            return std::vector<OrderedPair>{{with_lug, bare, "lug taken off"}};
                          },
                          &Terms::total, 0.5};
  const std::optional<OrderingFailure> failure =
      check_ordering(reversed, seeded_rocket(1), ordering_machs());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->relation, "reversed");
  EXPECT_EQ(failure->mach, 0.5);
  EXPECT_LT(failure->greater, failure->lesser);
}

}  // namespace
}  // namespace arrasto::moderno
