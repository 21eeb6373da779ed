#include "services/traceback.h"

namespace arrasto {

// The frame walk comes with the traceback work; until then a diagnostic
// carries its message line alone.
void append_traceback(std::string& /*block*/) {}

}  // namespace arrasto
