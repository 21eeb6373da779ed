// The optional values a case file may give after its 32nd value, one per
// line as `chave = valor`: a richer description of the rocket that only the
// modern drag model reads. Absent values are unset; the model then falls
// back on the 32 values (value 9 as the nose, value 15 as the fin section).
#ifndef ARRASTO_CASE_CASE_EXTRAS_H_
#define ARRASTO_CASE_CASE_EXTRAS_H_

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace arrasto {

// Lengths are in the case's length unit (value 2) as read, in millimetres
// once the case is converted, like the other lengths.
struct CaseExtras {
  std::optional<std::int32_t> nose_shape;    // nariz: 1 to 7
  std::optional<double> nose_exponent;       // expoente_nariz: n of shape 7
  std::optional<std::int32_t> fin_section;   // secao_aletas: 0 to 5
  std::optional<double> fin_bevel;           // chanfro_aletas, a length
  std::optional<double> tail_length;         // cauda_comprimento, a length
  std::optional<double> tail_diameter;       // cauda_diametro, a length
  std::optional<double> roughness_um;        // rugosidade, micrometres
  std::optional<std::int32_t> finish;        // acabamento: in kSurfaceFinishes

  bool any() const {
    return nose_shape || nose_exponent || fin_section || fin_bevel || tail_length ||
           tail_diameter || roughness_um || finish;
  }
  bool operator==(const CaseExtras&) const = default;
};

// A name is written as a word from a fixed list and held as its place in it.
enum class CaseExtraType { kInteger, kReal, kName };

struct CaseExtraInfo {
  std::string_view key;   // as written in the case file and in --definir
  std::string_view name;  // the Portuguese description (ASCII)
  CaseExtraType type;
  bool length;            // given in the case's length unit
  // The values allowed: from minimum (itself excluded when minimum_excluded)
  // to maximum.
  double minimum;
  bool minimum_excluded;
  double maximum;
};

inline constexpr double kNoMaximum = std::numeric_limits<double>::infinity();

inline constexpr std::array<CaseExtraInfo, 8> kCaseExtras{{
    {"nariz", "forma do nariz (modelo moderno)", CaseExtraType::kInteger, false, 1, false, 7},
    {"expoente_nariz", "expoente n do nariz de forma 7", CaseExtraType::kReal, false, 0, false,
     1},
    {"secao_aletas", "secao das aletas (modelo moderno)", CaseExtraType::kInteger, false, 0,
     false, 5},
    {"chanfro_aletas", "comprimento do chanfro das aletas", CaseExtraType::kReal, true, 0, true,
     kNoMaximum},
    {"cauda_comprimento", "comprimento da cauda conica", CaseExtraType::kReal, true, 0, false,
     kNoMaximum},
    {"cauda_diametro", "diametro posterior da cauda conica", CaseExtraType::kReal, true, 0, true,
     kNoMaximum},
    {"rugosidade", "rugosidade da superficie em micrometros", CaseExtraType::kReal, false, 0,
     false, kNoMaximum},
    {"acabamento", "acabamento da superficie (em vez da rugosidade)", CaseExtraType::kName, false,
     0, false, 8},
}};

// A finish and a roughness height describe the same surface: after `set` was
// given, the other is dropped, so the one given last holds (a --definir over a
// case file's line).
void keep_one_surface(CaseExtras& extras, const CaseExtraInfo& set);

// The word a name extra's value is written as (acabamento: "pintura_comum").
std::string_view case_extra_name(const CaseExtraInfo& info, std::int32_t value);

// The extra of that key, or null.
const CaseExtraInfo* find_case_extra(std::string_view key);

// Where the value of `info` lives in `extras`.
using CaseExtraRef = std::variant<std::optional<std::int32_t>*, std::optional<double>*>;
CaseExtraRef case_extra_ref(CaseExtras& extras, const CaseExtraInfo& info);

// The value of `info` in `extras` as a real, when it is set.
std::optional<double> case_extra_value(const CaseExtras& extras, const CaseExtraInfo& info);

// Why `value` cannot be the value of `info`, as the end of a sentence that
// starts with the key ("deve ser de 0 a 5"); empty when it can.
std::string case_extra_range_problem(const CaseExtraInfo& info, double value);

// Why a tail of `tail_length` does not fit a body of `body_length` (both in
// the same unit); empty when it does or when there is no tail length.
std::string tail_length_problem(const CaseExtras& extras, double body_length);

// A value of `info` read from `text` as a case file's line is read (the rest
// after the value ignored) and checked against its limits; on success, set in
// `extras` and an empty result. Otherwise the number of the diagnostic a case
// file raises for it (59 a value that does not read, 64 one out of range or
// written with a decimal comma) and why.
struct CaseExtraProblem {
  int status = 0;
  std::string why;  // e.g. "secao_aletas deve ser de 0 a 5"
};
std::optional<CaseExtraProblem> set_case_extra(CaseExtras& extras, const CaseExtraInfo& info,
                                               std::string_view text);

// Who reads the extras: the classic model ignores them, the modern model
// uses them.
enum class ExtrasUse { kIgnored, kRead };

// Reads the lines after value 32 of a case file, one at a time. Blank lines
// are skipped. A line without "=" is a note of the user's, passed over (with
// a warning when the extras are read, since it may be a mistyped one). A
// line `chave = valor` with a known key sets it, at most once; one with an
// unknown key is most likely a typo: a failure when the extras are read, a
// warning when they are ignored anyway. A problem names the line it is on.
class CaseExtrasReader {
 public:
  struct Failure {
    int status = 0;     // the diagnostic: 59 or 64
    int line = 0;       // counted among the lines given to read_line, from 1
    std::string found;  // the line as written, without leading blanks
    std::string why;
  };

  explicit CaseExtrasReader(ExtrasUse use = ExtrasUse::kRead) : use_(use) {}

  std::optional<Failure> read_line(std::string_view line);
  // After the last line: the tail against the body (value 12, as read).
  std::optional<Failure> finish(double body_length) const;

  const CaseExtras& extras() const { return extras_; }
  // The lines passed over that the user should hear of (status 0), in order.
  const std::vector<Failure>& passed_over() const { return passed_over_; }

 private:
  ExtrasUse use_;
  CaseExtras extras_;
  std::vector<Failure> passed_over_;
  int lines_ = 0;
  // Where the tail length was given, for a problem found at the end.
  int tail_length_line_ = 0;
  std::string tail_length_text_;
};

// The keys set in `extras`, in table order.
std::vector<std::string_view> case_extra_keys_set(const CaseExtras& extras);

}  // namespace arrasto

#endif  // ARRASTO_CASE_CASE_EXTRAS_H_
