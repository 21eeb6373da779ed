"""Section 4: the MIL-HDBK-762 sample drag calculation."""

from ..air import standard_atmosphere
from ..comparisons import difference
from ..datasets import read_data
from ..plots import Curve, Plot
from ..quantities import friction, modern_fins, total
from ..tables import cd, pct, shown, table


def mil_section(report):
    ev = report.arrasto
    data = read_data("mil_hdbk_762_sample.csv")
    report.add("""
## 4. MIL-HDBK-762 sample drag calculation

**Source.** MIL-HDBK-762, Table 5-4: a handbook calculation, not a
measurement, split into friction, nose wave, fin and base terms; transcribed
in `nrdptel/hpr-sim` (validation/fixtures/aero/mil-hdbk-762-sample-drag.json).
Motor off, whole base. The body friction is 1.15 times the smooth turbulent
value. Altitude and Reynolds number are given per point.

**Geometry** (millimetres; `mil_hdbk_762*.txt`): diameter 160 (reference area
0.020 m²); 3-calibre tangent-ogive nose 480; cylinder 3360 (total 3840);
4 rectangular unswept fins, chord 320, span 51.2, thickness 6.4: all as
given. The section is a single wedge, a sharp leading edge and a blunt
trailing edge flush with the base: profile 0 takes the leading edge as blunt;
profile 1 (`mil_hdbk_762_perfil1.txt`, below Mach 1 only) rounds it and
halves the trailing-edge base; they bracket it. The air of each point is the
standard atmosphere at its altitude (shown in the table). arrasto's friction
is that of a smooth surface: the handbook's 15 % allowance for roughness has
no counterpart in the program.
""")
    rows, parts, points, steps = [], [], [], []
    modern_points, modern_steps = [], []
    for r in data:
        m = r["mach"]
        air = standard_atmosphere(float(r["altitude_m"]))
        step = ev.point("mil_hdbk_762", m, air)
        steps.append(step)
        modern = report.modern.point("mil_hdbk_762_moderno", m, air)
        modern_steps.append(modern)
        modern_points.append((float(m), difference(total(modern), float(r["cd_total"]))))
        subsonic = float(m) < 1
        rounded = total(ev.point("mil_hdbk_762_perfil1", m, air)) if subsonic else None
        ref = float(r["cd_total"])
        d = difference(total(step), ref)
        points.append((float(m), d))
        rows.append([shown(m), r["altitude_m"], f"{air.temperature_c:.2f}",
                     f"{air.pressure_kpa:.3f}", f"{ref:.3f}", cd(total(step)), pct(d),
                     cd(rounded), pct(difference(rounded, ref)), cd(total(modern)),
                     pct(modern_points[-1][1])])
        parts.append([shown(m), r["cd_friction"], cd(friction(step)), r["cd_base"],
                      cd(step["cd_base"]), r["cd_nose_wave"], cd(step["cd_pressao_nariz"]), r["cd_fins"],
                      cd(step["cd_pressao_aletas"]), cd(step["cd_interferencia"]),
                      cd(friction(modern)), cd(modern["cd_base"]),
                      cd(modern["cd_nariz"] + modern["cd_onda_corpo"]),
                      cd(modern_fins(modern))])
    by_mach = {row[0]: row for row in parts}
    report.facts.update(mil_base_11=by_mach["1.1"][3:5], mil_base_32=by_mach["3.2"][3:5],
                        mil_base_20=by_mach["2.0"][4], mil_nose=by_mach["1.2"][5])
    report.add(table(["Mach", "altitude (m)", "T (°C)", "p (kPa)", "handbook CD", "arrasto",
                      "diff %", "arrasto, fin profile 1", "diff %", "moderno", "diff %"], rows))
    report.compare("MIL-HDBK-762 sample: total", "handbook calculation", points, modern_points)
    report.add("""
### Components

Side by side: the handbook's friction against arrasto's friction of body and
fins (the handbook's friction term is taken to cover the fins as well); the
base; the handbook's nose wave drag against arrasto's nose pressure, which is
zero for an ogive at every Mach number; the handbook's fin term against
arrasto's fin pressure. arrasto's fin-body interference has no handbook
counterpart. arrasto's terms are shown before its margin. The modern model's
(`mil_hdbk_762_moderno.txt`, single-wedge fins) follow: its friction of body
and fins, base, nose wave drag with the body's transonic wave drag, and fin
pressure (edges and section wave drag).
""")
    report.add(table(["Mach", "friction, handbook", "friction, arrasto", "base, handbook",
                      "base, arrasto", "nose wave, handbook", "nose pressure, arrasto",
                      "fins, handbook", "fin pressure, arrasto", "interference, arrasto",
                      "friction, moderno", "base, moderno", "nose and body wave, moderno",
                      "fin pressure, moderno"],
                     parts))
    machs = [float(r["mach"]) for r in data]

    def given(column):
        return [(m, float(r[column])) for m, r in zip(machs, data)]

    def model(value):
        return [(m, value(s)) for m, s in zip(machs, steps)]
    report.plot(Plot("mil_hdbk_762.png", "MIL-HDBK-762 sample rocket: total and components", [
        Curve("handbook total", given("cd_total"), "points pt 7"),
        Curve("arrasto total", model(total), "linespoints pt 6"),
        Curve("handbook friction", given("cd_friction"), "points pt 5"),
        Curve("arrasto friction", model(friction), "linespoints pt 4"),
        Curve("handbook base", given("cd_base"), "points pt 9"),
        Curve("arrasto base", model(lambda s: s["cd_base"]), "linespoints pt 8"),
        Curve("handbook fins", given("cd_fins"), "points pt 11"),
        Curve("arrasto fin pressure", model(lambda s: s["cd_pressao_aletas"]), "linespoints pt 10"),
        Curve("moderno total", [(m, total(s)) for m, s in zip(machs, modern_steps)],
              "linespoints pt 2"),
        Curve("moderno fin pressure", [(m, modern_fins(s)) for m, s in zip(machs, modern_steps)],
              "linespoints pt 3"),
    ], y_range="[0.005:5]", key="outside right top"))
