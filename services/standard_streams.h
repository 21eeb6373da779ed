// The process's standard output and standard error, written as they are.
// Without the stream (a program started with it closed) the text is lost.
#ifndef ARRASTO_SERVICES_STANDARD_STREAMS_H_
#define ARRASTO_SERVICES_STANDARD_STREAMS_H_

#include <string_view>

namespace arrasto {

void write_standard_output(std::string_view text);
void write_standard_error(std::string_view text);

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_STANDARD_STREAMS_H_
