#include "case/Unidades.h"
#include "services/routine_marker.h"

namespace arrasto {
namespace {

void scale_all(double factor, double* const (&lengths)[15]) {
  for (double* length : lengths) *length *= factor;
}

}  // namespace

void PES(double& a1, double& a2, double& a3, double& a4, double& a5, double& a6,
         double& a7, double& a8, double& a9, double& a10, double& a11, double& a12,
         double& a13, double& a14, double& a15) {
  ARRASTO_ROUTINE();
  scale_all(304.8, {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10, &a11, &a12,
                    &a13, &a14, &a15});
}

void POLEGADAS(double& a1, double& a2, double& a3, double& a4, double& a5,
               double& a6, double& a7, double& a8, double& a9, double& a10,
               double& a11, double& a12, double& a13, double& a14, double& a15) {
  ARRASTO_ROUTINE();
  scale_all(25.4, {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10, &a11, &a12,
                   &a13, &a14, &a15});
}

}  // namespace arrasto
