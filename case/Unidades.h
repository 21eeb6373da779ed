// Lengths given in feet or inches, converted to millimetres in place.
#ifndef ARRASTO_CASE_UNIDADES_H_
#define ARRASTO_CASE_UNIDADES_H_

namespace arrasto {

// Both take the 15 lengths of the case in this order: nose_length,
// nose_diameter, body_length, body_diameter, fin_thickness, fin_root_chord,
// fin_tip_chord, fin_span, fin_sweep_length, base_exclusion_diameter,
// lug_outer_diameter, lug_wall_thickness, lug_length, m_section_length,
// m_section_diameter.

// Feet to millimetres: each length times 304.8.
void PES(double& a1, double& a2, double& a3, double& a4, double& a5, double& a6,
         double& a7, double& a8, double& a9, double& a10, double& a11, double& a12,
         double& a13, double& a14, double& a15);

// Inches to millimetres: each length times 25.4.
void POLEGADAS(double& a1, double& a2, double& a3, double& a4, double& a5,
               double& a6, double& a7, double& a8, double& a9, double& a10,
               double& a11, double& a12, double& a13, double& a14, double& a15);

}  // namespace arrasto

#endif  // ARRASTO_CASE_UNIDADES_H_
