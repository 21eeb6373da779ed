// The elementary functions the drag models call, in one place, so that every
// build of the program computes them alike.
#ifndef ARRASTO_MODELS_ELEMENTARY_H_
#define ARRASTO_MODELS_ELEMENTARY_H_

#include <cmath>

namespace arrasto::elementary {

inline double sqrt(double x) { return std::sqrt(x); }
inline double pow(double x, double y) { return std::pow(x, y); }
inline double log10(double x) { return std::log10(x); }
inline double asin(double x) { return std::asin(x); }
inline double atan(double x) { return std::atan(x); }
inline double sin(double x) { return std::sin(x); }
inline double cos(double x) { return std::cos(x); }

}  // namespace arrasto::elementary

#endif  // ARRASTO_MODELS_ELEMENTARY_H_
