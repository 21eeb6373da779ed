// The surface finishes a case may name (`acabamento`), with their equivalent
// sand roughness heights, and the finish the modern model takes when a case
// gives neither a finish nor a roughness height.
#ifndef ARRASTO_CASE_SURFACE_FINISH_H_
#define ARRASTO_CASE_SURFACE_FINISH_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace arrasto {

struct CaseExtras;

struct SurfaceFinish {
  std::string_view name;            // as written after `acabamento =`
  std::string_view openrocket_name; // the same class in an OpenRocket design
  double micrometres;               // equivalent sand roughness height
};

// OpenRocket's finishes and their heights, as its design files name them;
// the finer classes are Hoerner's (Fluid-Dynamic Drag 5-3, via Niskanen's
// table): finished and polished 0.5 um, optimum spray paint 5 um, aircraft
// production paint 20 um. Smoothest first.
inline constexpr std::array<SurfaceFinish, 9> kSurfaceFinishes{{
    {"espelhado", "mirror", 0},
    {"polimento_fino", "finishpolished", 0.5},
    {"polido", "polished", 2},
    {"pintura_otima", "optimum", 5},
    {"pintura_lisa", "smooth", 20},
    {"pintura_comum", "normal", 60},
    {"sem_acabamento", "unfinished", 150},
    {"aspero_sem_acabamento", "roughunfinished", 250},
    {"aspero", "rough", 500},
}};

// A hobby rocket as its builders leave it: spray-can or brushed paint, the
// class OpenRocket calls regular paint and gives every new component.
// Factory-sprayed aircraft paint (20 um) is finer than a hobby rocket's.
inline constexpr std::size_t kDefaultSurfaceFinish = 5;  // pintura_comum, 60 um

// The index of the finish of that name, or kSurfaceFinishes.size().
std::size_t find_surface_finish(std::string_view name);

// "espelhado, polimento_fino, ..." for messages.
std::string surface_finish_names();

// The surface a case describes: its rugosidade, or the height of its
// acabamento, or the default finish.
struct CaseSurface {
  double micrometres = 0;
  std::string_view finish;  // the finish's name; empty when rugosidade gives it
  bool by_default = false;
};
CaseSurface case_surface(const CaseExtras& extras);

}  // namespace arrasto

#endif  // ARRASTO_CASE_SURFACE_FINISH_H_
