// The case as the modern drag model takes it: the 32 values and the extras
// (lengths in millimetres) turned once into the model's rocket in SI units,
// what the model refuses, and the model behind the sweep's seam.
#ifndef ARRASTO_SWEEP_MODERN_CASE_H_
#define ARRASTO_SWEEP_MODERN_CASE_H_

#include <memory>
#include <string>
#include <vector>

#include "case/case_input.h"
#include "models/moderno/modern_model.h"
#include "sweep/drag_model.h"

namespace arrasto {

// Without extras, value 9 is the nose and value 15 the fin section (0 square,
// 1 rounded). The tail takes the last cauda_comprimento of the body; without
// cauda_diametro the tail ends at the body's diameter, which is no tail. The
// surface is rugosidade, or acabamento's height, or a painted hobby rocket's
// (case_surface).
moderno::Rocket modern_rocket(const CaseInput& in);

// The case's refusals as the modern model sees them: the case name and the
// codes as for the classic model, except the codes an extra replaces (value
// 9 when nariz is given, value 15 when secao_aletas is); then every size
// its formulas divide by or take a root of.
std::vector<std::string> modern_refusal_notices(const CaseInput& in);

// mach, velocidade_kmh, the model's terms (cd_total last).
std::span<const std::string_view> modern_model_columns();

// The case (in millimetres) prepared for the modern model.
std::unique_ptr<PreparedModel> prepare_modern_model(const CaseInput& in);

}  // namespace arrasto

#endif  // ARRASTO_SWEEP_MODERN_CASE_H_
