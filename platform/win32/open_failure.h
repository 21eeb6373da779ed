// How a Windows error code from opening a file sorts into the groups the
// diagnostics tell apart.
#ifndef ARRASTO_PLATFORM_WIN32_OPEN_FAILURE_H_
#define ARRASTO_PLATFORM_WIN32_OPEN_FAILURE_H_

#include "platform/platform.h"

namespace arrasto::platform {

OpenFailure open_failure_for_error(unsigned long error);

}  // namespace arrasto::platform

#endif  // ARRASTO_PLATFORM_WIN32_OPEN_FAILURE_H_
