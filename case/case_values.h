// The 32 values of a case file, described once: their number, the short key
// a command line names them by, the Portuguese name the case files' comments
// give them, the field of CaseInput (also the Python attribute), and the
// comment a case file writes after each value.
#ifndef ARRASTO_CASE_CASE_VALUES_H_
#define ARRASTO_CASE_CASE_VALUES_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "case/case_input.h"

namespace arrasto {

enum class CaseValueType { kText, kInteger, kReal };

struct CaseValueInfo {
  int number;                // 1 to 32, the order in the file
  std::string_view key;      // --definir KEY=VALUE
  std::string_view name;     // as the case files' comments name it (ASCII)
  std::string_view field;    // the CaseInput field, the Python attribute
  CaseValueType type;
  bool length;               // given in the case's length unit
  std::string_view note;     // what the comment adds in parentheses: codes, unit
};

inline constexpr std::array<CaseValueInfo, 32> kCaseValues{{
    {1, "nome", "nome do caso", "case_name", CaseValueType::kText, false,
     "nomeia os arquivos de ./Saida/"},
    {2, "unidade", "unidade de comprimento", "length_unit", CaseValueType::kInteger, false,
     "1 mm, 2 pes, 3 polegadas"},
    {3, "temperatura", "temperatura do ar", "air_temperature_c", CaseValueType::kReal, false, "C"},
    {4, "pressao", "pressao do ar", "air_pressure_kpa", CaseValueType::kReal, false, "kPa"},
    {5, "re_corpo", "Reynolds de transicao do corpo", "body_transition_re", CaseValueType::kReal, false, ""},
    {6, "re_aletas", "Reynolds de transicao das aletas", "fin_transition_re", CaseValueType::kReal, false, ""},
    {7, "mach_max", "Mach maximo", "max_mach", CaseValueType::kReal, false, ""},
    {8, "passos", "numero de passos", "mach_steps", CaseValueType::kInteger, false, ""},
    {9, "forma_nariz", "forma do nariz", "nose_shape", CaseValueType::kInteger, false,
     "1 elipsoide, 2 ogiva, 3 cone, 4 paraboloide"},
    {10, "comprimento_nariz", "comprimento do nariz", "nose_length", CaseValueType::kReal, true, ""},
    {11, "diametro_nariz", "diametro do nariz", "nose_diameter", CaseValueType::kReal, true, ""},
    {12, "comprimento_corpo", "comprimento do corpo", "body_length", CaseValueType::kReal, true, ""},
    {13, "diametro_corpo", "diametro do corpo", "body_diameter", CaseValueType::kReal, true, ""},
    {14, "aletas", "numero de aletas", "fin_count", CaseValueType::kReal, false, ""},
    {15, "perfil", "perfil das aletas", "fin_profile", CaseValueType::kInteger, false, "0 ou 1"},
    {16, "espessura", "espessura das aletas", "fin_thickness", CaseValueType::kReal, true, ""},
    {17, "corda_raiz", "corda na raiz", "fin_root_chord", CaseValueType::kReal, true, ""},
    {18, "corda_ponta", "corda na ponta", "fin_tip_chord", CaseValueType::kReal, true, ""},
    {19, "envergadura", "envergadura", "fin_span", CaseValueType::kReal, true, ""},
    {20, "enflechamento", "enflechamento do bordo de ataque", "fin_sweep_length", CaseValueType::kReal, true, ""},
    {21, "secao_m", "secao M", "m_section_flag", CaseValueType::kInteger, false, "1 sim, 0 nao"},
    {22, "comprimento_m", "comprimento da secao M", "m_section_length", CaseValueType::kReal, true, ""},
    {23, "diametro_m", "diametro da secao M", "m_section_diameter", CaseValueType::kReal, true, ""},
    {24, "exclusao_base", "exclusao de area da base", "base_exclusion_flag", CaseValueType::kInteger, false,
     "0 nao"},
    {25, "diametro_excluido", "diametro excluido da base", "base_exclusion_diameter", CaseValueType::kReal, true, ""},
    {26, "tubo_guia", "tubo-guia", "lug_flag", CaseValueType::kInteger, false, "1 sim"},
    {27, "diametro_tubo", "diametro externo do tubo-guia", "lug_outer_diameter", CaseValueType::kReal, true, ""},
    {28, "parede_tubo", "espessura da parede do tubo-guia", "lug_wall_thickness", CaseValueType::kReal, true, ""},
    {29, "comprimento_tubo", "comprimento do tubo-guia", "lug_length", CaseValueType::kReal, true, ""},
    {30, "estopim", "estopim", "estopim_flag", CaseValueType::kInteger, false, "1 sim"},
    {31, "diametro_estopim", "diametro do estopim", "estopim_diameter", CaseValueType::kReal, false, "mm"},
    {32, "comprimento_estopim", "comprimento do estopim", "estopim_length", CaseValueType::kReal, false, "mm"},
}};

// The comment after the value in a case file: the name, then the note in
// parentheses when there is one ("temperatura do ar (C)").
std::string case_value_comment(const CaseValueInfo& info);

// Where value `number` (1 to 32) lives in `in`.
using CaseValueRef = std::variant<std::span<char>, std::int32_t*, double*>;
CaseValueRef case_value_ref(CaseInput& in, int number);

// The value of that key, or null.
const CaseValueInfo* find_case_value(std::string_view key);

}  // namespace arrasto

#endif  // ARRASTO_CASE_CASE_VALUES_H_
