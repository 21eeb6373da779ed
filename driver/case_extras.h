// The optional values a case file may give after its 32nd value, one per
// line as `chave = valor`: a richer description of the rocket that only the
// modern drag model reads. Absent values are unset; the model then falls
// back on the 32 values (value 9 as the nose, value 15 as the fin section).
#ifndef ARRASTO_DRIVER_CASE_EXTRAS_H_
#define ARRASTO_DRIVER_CASE_EXTRAS_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

  bool any() const {
    return nose_shape || nose_exponent || fin_section || fin_bevel || tail_length ||
           tail_diameter || roughness_um;
  }
  bool operator==(const CaseExtras&) const = default;
};

enum class CaseExtraType { kInteger, kReal };

struct CaseExtraInfo {
  std::string_view key;   // as written in the case file and in --definir
  std::string_view name;  // the Portuguese description (ASCII)
  CaseExtraType type;
  bool length;            // given in the case's length unit
};

inline constexpr std::array<CaseExtraInfo, 7> kCaseExtras{{
    {"nariz", "forma do nariz (modelo moderno)", CaseExtraType::kInteger, false},
    {"expoente_nariz", "expoente n do nariz de forma 7", CaseExtraType::kReal, false},
    {"secao_aletas", "secao das aletas (modelo moderno)", CaseExtraType::kInteger, false},
    {"chanfro_aletas", "comprimento do chanfro das aletas", CaseExtraType::kReal, true},
    {"cauda_comprimento", "comprimento da cauda conica", CaseExtraType::kReal, true},
    {"cauda_diametro", "diametro posterior da cauda conica", CaseExtraType::kReal, true},
    {"rugosidade", "rugosidade da superficie em micrometros", CaseExtraType::kReal, false},
}};

}  // namespace arrasto

#endif  // ARRASTO_DRIVER_CASE_EXTRAS_H_
