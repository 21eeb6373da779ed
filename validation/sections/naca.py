"""Section 2: the NACA RM A53D02 free-flight model."""

from ..air import SEA_LEVEL
from ..comparisons import difference
from ..datasets import read_data
from ..plots import Curve, Plot
from ..quantities import total
from ..tables import cd, pct, shown, table


def naca_section(report):
    ev = report.arrasto
    data = read_data("naca_rm_a53d02.csv")
    report.add("""
## 2. NACA RM A53D02: free-flight model

**Source.** NACA RM A53D02 (1953), free-flight drag of a finned body,
transcribed in `dustintlee-blahblah/PocketRocketFlightLab`
(validation/cases.js). Free flight, so the base drag is real. The Reynolds
number on the 63.5 mm length is given per point (about sea-level air);
natural transition was reported near a Reynolds number of 1.6e6.

**Geometry** (millimetres; `naca_rm_a53d02.txt`): diameter 6.35;
tangent-ogive nose 25.4 (4 calibres); cylinder 38.1 (total length 63.5);
4 fins at the aft end, root chord 19.05, tip chord 9.525, leading-edge sweep
length 9.525, span 3.175, trailing edge unswept: all as given. The section is
about 4 % thick (0.57 at the mean chord) and polished; its shape is not
given, so profile 0 (blunt leading edge, full trailing-edge base) and, below
Mach 1, profile 1 (rounded leading edge; `naca_rm_a53d02_perfil1.txt`)
bracket it. Air at sea level (15 °C, 101.325 kPa).

The column "transition at 1.6e6" sets both transition Reynolds numbers to the
reported natural transition (`--definir re_corpo=1.6e6 --definir
re_aletas=1.6e6`). Where the Reynolds number on the whole length stays below
that, the whole body is laminar: the program then replaces the body's
turbulent friction, zero, by a floor of 0.0148, several times what a
turbulent layer would give, and the total more than doubles.
""")
    rows, points, modern_points = [], [], []
    for r in data:
        m, ref = r["mach"], float(r["cd_total"])
        model = total(ev.point("naca_rm_a53d02", m, SEA_LEVEL))
        modern = total(report.modern.point("naca_rm_a53d02_moderno", m, SEA_LEVEL))
        modern_points.append((float(m), difference(modern, ref)))
        natural = total(ev.point("naca_rm_a53d02", m, SEA_LEVEL,
                                 re_corpo="1.6e6", re_aletas="1.6e6"))
        rounded = total(ev.point("naca_rm_a53d02_perfil1", m, SEA_LEVEL))
        d = difference(model, ref)
        points.append((float(m), d))
        rows.append([shown(m), f"{float(r['reynolds_on_length']):.3g}", f"{ref:.3f}", cd(model),
                     pct(d), cd(rounded), pct(difference(rounded, ref)), cd(natural),
                     pct(difference(natural, ref)), cd(modern), pct(modern_points[-1][1])])
    report.facts.update(naca_first=rows[0])
    laminar, turbulent = (total(ev.point("naca_rm_a53d02", m, SEA_LEVEL)) for m in ("0.3", "0.35"))
    report.facts.update(naca_03=cd(laminar), naca_035=cd(turbulent))
    report.add(f"""
With the usual 5e5 the same happens at low speed: between Mach 0.35 and 0.3
the transition point passes behind the end of this small model, and the
total jumps from {cd(turbulent)} at Mach 0.35 to {cd(laminar)} at Mach 0.3 (the step in the plot),
growing further as the Mach number falls.
""")
    report.add(table(["Mach", "Re on length", "measured CD", "arrasto", "diff %",
                      "arrasto, fin profile 1", "diff %", "arrasto, transition at 1.6e6",
                      "diff %", "moderno", "diff %"], rows))
    report.compare("NACA RM A53D02: total", "free flight", points, modern_points)
    report.plot(Plot("naca_rm_a53d02.png", "NACA RM A53D02: total drag in free flight", [
        Curve("measured", [(float(r["mach"]), float(r["cd_total"])) for r in data], "points pt 7"),
        Curve("arrasto, fin profile 0", report.sweep_curve("naca_rm_a53d02", 4.6, SEA_LEVEL)),
        Curve("arrasto, fin profile 1",
              report.sweep_curve("naca_rm_a53d02_perfil1", 0.95, SEA_LEVEL)),
        Curve("arrasto, transition at 1.6e6",
              report.sweep_curve("naca_rm_a53d02", 4.6, SEA_LEVEL,
                                 re_corpo="1.6e6", re_aletas="1.6e6")),
        Curve("moderno", report.sweep_curve("naca_rm_a53d02_moderno", 4.6, SEA_LEVEL,
                                            model=report.modern)),
    ]))
