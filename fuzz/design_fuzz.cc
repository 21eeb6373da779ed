// Fuzz target for the design importer: arbitrary bytes as a design file
// (zip, gzip or XML by their first bytes), mapped onto a case and written as
// a case file's text.
//
// The import must either refuse the bytes with DesignRefused or give a case
// the program can run: every length finite and none negative (the sweep
// length aside, which may point forward), a case name of 1 to 100
// characters that is no device name and holds none of the characters a case
// name or a file name refuses, a text of 32 value lines and one line per
// optional value set, and a case that both drag models accept. Its notes are
// bounded: at most kMaxDesignNotes and a line that counts the rest, each
// one short, printable ASCII and said once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_writer.h"
#include "case/text_field.h"
#include "openrocket/design_import.h"
#include "sweep/drag_model.h"

namespace {

// Names the broken property before stopping, so a finding says what it broke.
void check(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_design: %s\n", property);
  std::abort();
}

void check_case(const arrasto::CaseInput& in) {
  for (const double length :
       {in.nose_length, in.nose_diameter, in.body_length, in.body_diameter, in.fin_thickness,
        in.fin_root_chord, in.fin_tip_chord, in.fin_span, in.m_section_length,
        in.m_section_diameter, in.lug_outer_diameter, in.lug_wall_thickness, in.lug_length,
        in.estopim_diameter, in.estopim_length}) {
    check(std::isfinite(length) && length >= 0, "a length is not finite or is negative");
  }
  check(std::isfinite(in.fin_sweep_length), "the sweep length is not finite");
  check(in.nose_diameter > 0 && in.body_diameter > 0 && in.nose_length > 0,
        "the nose or the body has no size");
  check(in.nose_shape >= 1 && in.nose_shape <= 4, "nose shape out of 1 to 4");
  check(in.fin_profile == 0 || in.fin_profile == 1, "fin profile out of 0 and 1");
  if (in.extras.tail_length) {
    check(*in.extras.tail_length <= in.body_length, "the tail is longer than the body");
  }

  const std::string name = arrasto::trimmed_text({in.case_name.data(), in.case_name.size()});
  check(!name.empty() && name.size() <= 100, "the case name is empty or too long");
  check(name.find_first_of("/\\:'*?\"<>|") == std::string::npos,
        "the case name holds a refused character");
  check(!arrasto::is_windows_device_name(name), "the case name is a device name");

  const std::string text = arrasto::case_file_text(in);
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  check(lines == 32 + arrasto::case_extra_keys_set(in.extras).size(),
        "the case text has the wrong number of lines");
  for (const arrasto::ModelChoice model :
       {arrasto::ModelChoice::kClassico, arrasto::ModelChoice::kModerno}) {
    const std::vector<std::string> notices = arrasto::model_refusal_notices(model, in);
    if (!notices.empty()) std::fprintf(stderr, "%s\n", notices.front().c_str());
    check(notices.empty(), "a drag model refuses the imported case");
  }
}

void check_notes(const std::vector<std::string>& notes) {
  check(notes.size() <= arrasto::kMaxDesignNotes + 1, "more notes than the bound");
  // The longest note names two components (60-character names) and a
  // handful of numbers.
  constexpr std::size_t kLongestNote = 600;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    check(!notes[i].empty() && notes[i].size() <= kLongestNote, "a note is empty or too long");
    for (const char c : notes[i]) check(c >= 0x20 && c < 0x7F, "a note is not printable ASCII");
    for (std::size_t j = 0; j < i; ++j) check(notes[i] != notes[j], "a note is said twice");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const int stage : {1, 2}) {
    try {
      const arrasto::ImportedDesign imported = arrasto::import_design(bytes, {stage});
      check_case(imported.in);
      check_notes(imported.notes);
    } catch (const arrasto::DesignRefused& refused) {
      // Refused with a reason: fine, if the reason is a short line.
      check(std::string_view(refused.what()).size() <= 600, "a refusal is too long");
    }
  }
  return 0;
}
