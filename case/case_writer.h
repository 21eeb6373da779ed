// A case as the text of a case file, laid out like the cases of
// exemplo/Entrada/: one value per line, its Portuguese description after it,
// then the optional chave = valor values that are set.
#ifndef ARRASTO_CASE_CASE_WRITER_H_
#define ARRASTO_CASE_CASE_WRITER_H_

#include <string>

#include "case/case_input.h"

namespace arrasto {

// Windows-1252 text with CR LF line ends, which the program's reader reads
// back into the same values.
std::string case_file_text(const CaseInput& in);

}  // namespace arrasto

#endif  // ARRASTO_CASE_CASE_WRITER_H_
