// Fuzz target for the file units: arbitrary bytes as a file on disk.
//
// Read: the file is opened on a unit and read record by record; the records
// must be exactly the lines of the file as split here independently (at line
// feeds, carriage returns directly before a line feed dropped, a last line
// without a line feed kept), whatever the lengths of the lines and wherever
// they fall against the unit's buffer. A file that starts with a UTF-16
// byte-order mark is split the same way once its whole text is decoded.
//
// Write: the same bytes are the earlier content of a result file, which a
// unit opens and writes the records of the input to; afterwards the file
// must hold exactly those records, each ended with CR LF, and nothing of its
// earlier content. A file opened and closed without a write keeps its
// content.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "services/file_units.h"
#include "services/utf16_text.h"

namespace {

constexpr int kReadUnit = 1;
constexpr int kWriteUnit = 7;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "units fuzz: %s\n", what);
  std::abort();
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    std::size_t end = i;
    while (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// A scratch file of this process, in memory where the system offers it.
std::string scratch_path(const char* role) {
  const char* directory = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(directory) + "/arrasto_fuzz_" + role + "_" + std::to_string(getpid()) + ".txt";
}

void put_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot prepare the scratch file");
}

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file's text: its bytes, or the decoded text of a UTF-16 file.
std::string file_text(std::string_view bytes) {
  const arrasto::Utf16Order order = arrasto::utf16_order_of(bytes);
  if (order == arrasto::Utf16Order::kNone) return std::string(bytes);
  return arrasto::utf16_text(bytes.substr(arrasto::kUtf16MarkLength), order);
}

void check_reading(const std::string& path, std::string_view bytes) {
  put_file(path, bytes);
  // A UTF-8 byte-order mark at the very start is no part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string text = file_text(bytes);
  std::vector<std::string> expected = split_lines(text);
  if (text.starts_with(kByteOrderMark)) expected.front().erase(0, kByteOrderMark.size());
  arrasto::open_unit(kReadUnit, path);
  std::string_view record;
  std::size_t count = 0;
  while (arrasto::read_record(kReadUnit, record)) {
    if (count == expected.size()) fail("a record after the end of the file");
    if (record != expected[count]) fail("a record differs from its line");
    ++count;
  }
  if (count != expected.size()) fail("records missing at the end of the file");
  if (arrasto::read_record(kReadUnit, record)) fail("a record after the end was reported");
  arrasto::close_unit(kReadUnit);
}

void check_writing(const std::string& path, std::string_view bytes) {
  // Opened and closed without a write: the earlier content stays.
  put_file(path, bytes);
  arrasto::open_unit(kWriteUnit, path);
  arrasto::close_unit(kWriteUnit);
  if (file_contents(path) != bytes) fail("a file opened but never written changed");

  // Written: exactly this run's records remain.
  std::string expected;
  arrasto::open_unit(kWriteUnit, path);
  for (const std::string& line : split_lines(bytes)) {
    arrasto::write_record(kWriteUnit, line);
    expected += line;
    expected += "\r\n";
  }
  arrasto::close_unit(kWriteUnit);
  if (file_contents(path) != (expected.empty() ? std::string(bytes) : expected)) {
    fail("a written file does not hold exactly its records");
  }
}

const std::string& read_path() {
  static const std::string path = scratch_path("read");
  return path;
}

const std::string& write_path() {
  static const std::string path = scratch_path("write");
  return path;
}

void remove_scratch_files() {
  std::remove(read_path().c_str());
  std::remove(write_path().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The names first, so that they outlive the clean-up at exit.
  read_path();
  write_path();
  std::atexit(remove_scratch_files);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_reading(read_path(), bytes);
  check_writing(write_path(), bytes);
  return 0;
}
