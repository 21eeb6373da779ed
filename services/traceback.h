// The traceback of a diagnostic: one line per active call frame.
#ifndef ARRASTO_SERVICES_TRACEBACK_H_
#define ARRASTO_SERVICES_TRACEBACK_H_

#include <string>

namespace arrasto {

// Appends the traceback of the calling thread to `block`: a header line and
// one line per frame, innermost first, each ending in CR LF.
void append_traceback(std::string& block);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_TRACEBACK_H_
