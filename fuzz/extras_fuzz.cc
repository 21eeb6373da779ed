// libFuzzer target for the `chave = valor` lines after value 32 of a case
// file: any bytes, cut into lines, then a body length.
//
// Checked: the reader never crashes; a line it refuses is refused with 59 or
// 64, naming a line that was given and the text of that line; every key it
// accepted holds a value within the key's limits, and a key is never taken
// twice; after the lines, a tail is refused exactly when it is longer than
// the body.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_extras.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "extras_fuzz: %s\n", what);
  std::abort();
}

std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace arrasto;
  // The first eight bytes, when there are, give the body length.
  double body_length = 100;
  if (size >= sizeof body_length) {
    std::memcpy(&body_length, data, sizeof body_length);
    data += sizeof body_length;
    size -= sizeof body_length;
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                     : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  CaseExtrasReader reader;
  std::size_t keys_seen = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto failure = reader.read_line(lines[i]);
    if (failure) {
      if (failure->status != 59 && failure->status != 64) fail("a status other than 59 or 64");
      if (failure->line != static_cast<int>(i + 1)) fail("the failure names another line");
      if (failure->found != without_blanks(lines[i])) fail("the failure shows another text");
      return 0;
    }
    const std::size_t keys = case_extra_keys_set(reader.extras()).size();
    if (keys != keys_seen && keys != keys_seen + 1) fail("one line set two keys");
    const bool note = without_blanks(lines[i]).find('=') == std::string_view::npos;
    if (keys == keys_seen && !without_blanks(lines[i]).empty() && !note) {
      fail("a line set nothing");
    }
    keys_seen = keys;
  }
  for (const CaseExtraInfo& info : kCaseExtras) {
    const auto value = case_extra_value(reader.extras(), info);
    if (value && !case_extra_range_problem(info, *value).empty()) fail("a value out of range");
  }
  const bool longer = !tail_length_problem(reader.extras(), body_length).empty();
  if (reader.finish(body_length).has_value() != longer) fail("the tail check disagrees");
  return 0;
}
