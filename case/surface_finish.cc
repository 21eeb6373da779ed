#include "case/surface_finish.h"

#include "case/case_extras.h"

namespace arrasto {

std::size_t find_surface_finish(std::string_view name) {
  std::size_t index = 0;
  while (index < kSurfaceFinishes.size() && kSurfaceFinishes[index].name != name) ++index;
  return index;
}

std::string surface_finish_names() {
  std::string names;
  for (const SurfaceFinish& finish : kSurfaceFinishes) {
    if (!names.empty()) names += ", ";
    names += finish.name;
  }
  return names;
}

CaseSurface case_surface(const CaseExtras& extras) {
  if (extras.roughness_um) return {*extras.roughness_um, {}, false};
  const bool named = extras.finish && static_cast<std::size_t>(*extras.finish) < kSurfaceFinishes.size();
  const SurfaceFinish& finish =
      kSurfaceFinishes[named ? static_cast<std::size_t>(*extras.finish) : kDefaultSurfaceFinish];
  return {finish.micrometres, finish.name, !named};
}

}  // namespace arrasto
