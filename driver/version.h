// The program's version, set once in the CMake project.
#ifndef ARRASTO_DRIVER_VERSION_H_
#define ARRASTO_DRIVER_VERSION_H_

#include <string_view>

namespace arrasto {

inline constexpr std::string_view kVersion = ARRASTO_VERSION;

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_VERSION_H_
