// The process's standard output and standard error, written as they are.
// Without the stream (a program started with it closed) the text is lost.
#ifndef ARRASTO_SERVICES_STANDARD_STREAMS_H_
#define ARRASTO_SERVICES_STANDARD_STREAMS_H_

#include <string_view>

namespace arrasto {

// False when standard output exists but refuses the text (a full disk, a
// closed pipe): a run whose output was lost must not end with 0.
bool write_standard_output(std::string_view text);
void write_standard_error(std::string_view text);

// The exit status of a run whose standard output refused a write: 38, the
// number of "error during write".
inline constexpr int kStandardOutputFailureStatus = 38;

// Says on standard error that standard output refused a write, and why
// (call it right after the failed write); returns
// kStandardOutputFailureStatus.
int standard_output_failure_status();

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_STANDARD_STREAMS_H_
