// The elementary functions the drag models call, in one place, so that every
// build of the program computes them alike.
//
// pow, log10, asin, atan, sin and cos are the program's own: evaluated in
// double-double arithmetic and rounded once, so they give the correctly
// rounded (round to nearest) result on every platform and C library. sqrt is
// the hardware square root, correctly rounded everywhere already.
//
// Defining ARRASTO_ELEMENTARY_LIBC makes every function forward to the C
// library instead, for speed comparisons.
#ifndef ARRASTO_ELEMENTARY_ELEMENTARY_H_
#define ARRASTO_ELEMENTARY_ELEMENTARY_H_

#include <cmath>

namespace arrasto::elementary {

inline double sqrt(double x) { return std::sqrt(x); }

#ifdef ARRASTO_ELEMENTARY_LIBC

inline double pow(double x, double y) { return std::pow(x, y); }
inline double log10(double x) { return std::log10(x); }
inline double asin(double x) { return std::asin(x); }
inline double atan(double x) { return std::atan(x); }
inline double sin(double x) { return std::sin(x); }
inline double cos(double x) { return std::cos(x); }

#else

// Special values follow the C library's rules: NaN in, NaN out; pow(x, ±0)
// and pow(1, y) are 1; a negative base with a non-integer exponent, the
// logarithm of a negative number and asin outside [-1, 1] give NaN; the
// logarithm of ±0 is -infinity; signed zeros and infinities come out as the
// C library gives them.
double pow(double x, double y);
double log10(double x);
double asin(double x);
double atan(double x);
double sin(double x);
double cos(double x);

#endif

}  // namespace arrasto::elementary

#endif  // ARRASTO_ELEMENTARY_ELEMENTARY_H_
