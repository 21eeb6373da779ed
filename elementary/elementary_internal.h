// Pieces of the elementary functions (elementary/elementary.cc) that their tests
// look at directly: the quick evaluations and the double-double ones they
// fall back on. Not for use elsewhere.
#ifndef ARRASTO_ELEMENTARY_ELEMENTARY_INTERNAL_H_
#define ARRASTO_ELEMENTARY_ELEMENTARY_INTERNAL_H_

namespace arrasto::elementary::internal {

// The unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct DoubleDouble {
  double hi;
  double lo;
};

// value * 2^exponent.
struct ScaledDoubleDouble {
  DoubleDouble value;
  int exponent;
};

struct SineCosine {
  DoubleDouble sine;
  DoubleDouble cosine;
};

// ln x for finite x > 0.
DoubleDouble quick_log(double x);
DoubleDouble accurate_log(double x);

// e^r for |r.hi| < 700.
ScaledDoubleDouble quick_exp(DoubleDouble r);
ScaledDoubleDouble accurate_exp(DoubleDouble r);

// atan u for u in [0, 1].
DoubleDouble quick_atan_unit(DoubleDouble u);
DoubleDouble accurate_atan_unit(DoubleDouble u);

// sin t, cos t for |t| <= pi/4.
DoubleDouble quick_sin_or_cos(DoubleDouble t, bool cosine);
SineCosine accurate_sin_cos(DoubleDouble t);

}  // namespace arrasto::elementary::internal

#endif  // ARRASTO_ELEMENTARY_ELEMENTARY_INTERNAL_H_
