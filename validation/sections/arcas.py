"""Section 1: the Arcas half-scale wind-tunnel model."""

import math

from ..comparisons import difference
from ..datasets import measured_range, read_data
from ..geometry import ARCAS_NOSE, surface_area, tangent_ogive
from ..plots import Curve, Plot, plot_grid
from ..quantities import friction, total, without_base
from ..runs import TunnelRuns
from ..tables import cd, cd4, pct, range_text, shown, table


def arcas_section(report):
    runs = TunnelRuns(report)
    add_source_and_geometry(report, runs)
    add_totals(report, runs)
    add_forebody(report, runs)
    add_fins_off_and_long(report, runs)
    add_transition(report, runs)
    add_nose_shape(report, runs)


def plot_machs(fins_on):
    """The Mach numbers of the total-drag plots: every 0.1 and the data's."""
    return plot_grid(0.6, 4.6, 0.1, [float(r["mach"]) for r in fins_on])


def add_source_and_geometry(report, runs):
    """Where the data come from and how the case files describe the model,
    with the figures that the closing section quotes."""
    fins_on = read_data("arcas_short_fins_on.csv")
    forebody = read_data("arcas_short_forebody.csv")
    length, radius = 238.1, 57.15 / 2
    tabulated = surface_area(ARCAS_NOSE)
    ogive = surface_area(tangent_ogive(length, radius))
    cone = surface_area([(0, 0), (length, radius)])
    boattail_cylinder = math.pi * 57.15 * 44.6
    boattail_cone = surface_area([(0, 57.15 / 2), (44.6, 33.2 / 2)])
    gap = {m: total(runs.at("arcas_curto_base_inteira", m)) - total(runs.at("arcas_curto", m))
           for m in ("0.60", "2.30", "4.63")}
    low = runs.at("arcas_curto", "0.60")
    high = runs.at("arcas_curto", "4.63")
    report.facts.update(
        arcas_fin_pressure=cd(low["cd_pressao_aletas"]),
        arcas_fin_pressure_463=cd(high["cd_pressao_aletas"]),
        arcas_friction_396=cd(runs.at("arcas_curto", "3.96")["cd_atrito_corpo"]),
        arcas_463=range_text(*measured_range(fins_on[-1])[:2]),
        arcas_forebody=f"{float(forebody[0]['ca_forebody']):.3f}",
        arcas_model_forebody=cd(without_base(low)))

    report.add(f"""
## 1. Arcas half-scale wind-tunnel model

**Source.** NASA TN D-4013 (Mach 0.6 to 1.2) and NASA TN D-4014 (Mach 1.5 to
4.63): Langley 8-ft transonic pressure tunnel and Unitary Plan tunnel, 1967.
The numbers were read from public transcriptions that agree to about ±0.005:
`henrystoldt/MAPLEAF` (Examples/V&V/StaticStability/*.csv), `nrdptel/hpr-sim`
(validation/fixtures/aero/arcas-robin-wind-tunnel.json, drag-vs-mach.json),
the figure of the experimental chapter of OpenRocket's technical
documentation, and `dustintlee-blahblah/PocketRocketFlightLab`
(validation/cases.js); where two transcriptions differ, the tables give both
ends. The quantity is the axial force coefficient CA at zero angle of attack.
The Reynolds number was 9.84e6 per metre at every Mach number, and transition
was fixed by grit strips near the nose and 12.7 mm behind each fin leading
edge: the boundary layer was turbulent almost everywhere. Below Mach 0.95 the
base pressure was above free-stream (the sting's flare), so the measured
total understates free-flight drag there; the forebody data, with the base at
free-stream pressure, is the fair comparison up to Mach 1.2. The supersonic
values include the base and a balance-chamber term of about 0.02 to 0.05. The
Mach 3.96 temperature is given as −197.9 °C in one transcription; the
stagnation temperature gives −188 °C, used here. The peer tool's curve is
OpenRocket's own 2009 estimate for the short model with fins, read from the
figure of its technical documentation (about ±0.002).

**Geometry and how the case files describe it** (millimetres; case files
`arcas_curto*.txt`, `arcas_longo*.txt` in [validation/](validation/)):

| part | the tunnel model | the case files | why, and how much it may matter |
|---|---|---|---|
| body | diameter 57.15 | 57.15 | as measured |
| nose | tabulated, full radius at 238.1, tip radius 1.57; slimmer than a tangent ogive of its length, between a 3/4-power and a von Kármán shape | tangent ogive (shape 2), 238.1 | nearest of the four shapes. The program gives an ogive no pressure drag, so the shape only sets the wetted area: {tabulated:.0f} mm² for the tabulated nose, {ogive:.0f} for the ogive, {cone:.0f} for a cone of the same length. The nose table below brackets it with the cone. Other comparisons used a 269 to 270 tangent ogive. |
| boattail | 15°, 44.6 long, from 57.15 down to 33.2, then a 1.35 lip flaring to a 37.34 base; total length 1040.1 (short) or 1358.9 (long) | none: the body stays a cylinder to the base, body length 802.0 (short) or 1120.8 (long) | the program has no boattail. Its friction area over the boattail is {boattail_cylinder:.0f} mm² instead of {boattail_cone:.0f}, under 1 % of the wetted area. For the base, two bracketing choices: the main case files exclude a 43.26 disc from the base (values 24 and 25), so that the base term acts on the real 37.34 base and the boattail's own pressure drag is left out; the `_base_inteira` files keep the whole 57.15 base, which counts the boattail's ring as base. The whole base adds {gap['0.60']:.3f} to the total at Mach 0.6, {gap['2.30']:.3f} at Mach 2.3 and {gap['4.63']:.3f} at Mach 4.63. |
| fins | 4; root chord 85.85, tip chord 54.99, span 53.42, leading-edge sweep 30° (sweep length 30.86), trailing edge unswept; root leading edge 92.7 ahead of the base, its last 39 mm on the boattail | the same; the position is not described | the program has no fin position. |
| fin section | double wedge with a sharp leading edge, 3.81 thick at the root and 2.44 at the tip | thickness 3.125 (the mean: the program takes the fins' frontal area as thickness × span); profile 0 | the program has no sharp section. Profile 0 (blunt leading edge, a full base at the trailing edge) is the only profile that holds at and above Mach 1, and counts a blunt leading edge and a trailing-edge base that a double wedge does not have. Profile 1 (rounded leading edge, half the base pressure; `arcas_curto_perfil1.txt`) brackets it below Mach 1: see the forebody table. |
| model without fins | fins removed | number of fins 0 | as measured |
| launch lug, estopim | none | none | as measured |
""")


def add_totals(report, runs):
    """The short model with fins: measured total against both models and
    OpenRocket's estimate."""
    fins_on = read_data("arcas_short_fins_on.csv")
    peer = {shown(r["mach"]): float(r["cd_total"])
            for r in read_data("arcas_openrocket_2009.csv")}
    grid = plot_machs(fins_on)
    rows, points, modern_points = [], [], []
    for r in fins_on:
        m = r["mach"]
        lo, hi, mid = measured_range(r)
        air = runs.air_at(float(m))
        lip = total(runs.at("arcas_curto", m))
        whole = total(runs.at("arcas_curto_base_inteira", m))
        modern = total(runs.modern_at("arcas_curto_moderno", m))
        d = difference(lip, mid)
        points.append((float(m), d))
        modern_points.append((float(m), difference(modern, mid)))
        rows.append([shown(m), f"{air.temperature_c:.1f}", f"{air.pressure_kpa:.3f}",
                     range_text(lo, hi), cd(lip), pct(d), cd(whole),
                     pct(difference(whole, mid)), cd(modern), pct(modern_points[-1][1]),
                     cd(peer.get(shown(m)))])
    report.add("""
### Total drag, short model with fins

The air of each point is the tunnel's static temperature and pressure at that
Mach number (interpolated linearly in Mach where the source leaves it blank).
Differences are taken from the middle of the measured range. The columns
"arrasto" are the classic model; "moderno" is the modern model with the
extended description (`arcas_curto_moderno.txt`, section 5).
""")
    report.add(table(["Mach", "T (°C)", "p (kPa)", "measured CA", "arrasto", "diff %",
                      "arrasto, whole base", "diff %", "moderno", "diff %",
                      "OpenRocket 2009"], rows))
    report.compare("Arcas, short, with fins: total", "wind tunnel", points, modern_points)

    report.plot(Plot("arcas_short.png", "Arcas short model with fins: total drag", [
        Curve("measured (range)", [(float(r["mach"]), measured_range(r)[2]) for r in fins_on],
              "yerrorbars pt 7", [measured_range(r)[:2] for r in fins_on]),
        Curve("OpenRocket 2009", [(float(m), v) for m, v in peer.items()], "linespoints"),
        Curve("arrasto, base of the lip", report.curve("arcas_curto", grid, runs.air_at)),
        Curve("arrasto, whole base", report.curve("arcas_curto_base_inteira", grid, runs.air_at)),
        Curve("moderno", report.curve("arcas_curto_moderno", grid, runs.air_at,
                                      model=report.modern)),
    ]))


def add_forebody(report, runs):
    """The short model with fins, less the base: the fair comparison below
    Mach 0.95, where the sting spoils the measured total."""
    forebody = read_data("arcas_short_forebody.csv")
    rows, points, modern_points = [], [], []
    for r in forebody:
        m = r["mach"]
        step = runs.at("arcas_curto", m)
        model = without_base(step)
        rounded = without_base(runs.at("arcas_curto_perfil1", m))
        modern = without_base(runs.modern_at("arcas_curto_moderno", m))
        ref = float(r["ca_forebody"])
        d = difference(model, ref)
        points.append((float(m), d))
        modern_points.append((float(m), difference(modern, ref)))
        rows.append([shown(m), f"{ref:.3f}", f"{float(r['ca_base']):+.3f}", cd(model), pct(d),
                     cd(friction(step)), cd(step["cd_pressao_aletas"]), cd(step["cd_interferencia"]),
                     cd(rounded), pct(difference(rounded, ref)), cd(modern),
                     pct(modern_points[-1][1])])
    report.add("""
### Forebody drag, short model with fins

The measured forebody CA is the total with the base at free-stream pressure;
the source gives the base term it removed. arrasto's forebody is its total
less its base term. The friction (body and fins), fin pressure and
interference columns are arrasto's terms before its margin; its other terms
are zero for this rocket. The last columns take fin profile 1, whose fin
pressure is infinite at Mach 1 and not a number above. The modern model's
forebody is its total less its base term (it has no margin).
""")
    report.add(table(["Mach", "measured forebody CA", "base term removed", "arrasto forebody",
                      "diff %", "friction", "fin pressure", "interference",
                      "arrasto forebody, fin profile 1", "diff %", "moderno forebody",
                      "diff %"], rows))
    report.compare("Arcas, short, with fins: forebody", "wind tunnel", points, modern_points)
    report.plot(Plot("arcas_forebody.png", "Arcas short model with fins: forebody drag", [
        Curve("measured forebody", [(float(r["mach"]), float(r["ca_forebody"])) for r in forebody],
              "points pt 7"),
        Curve("arrasto forebody, fin profile 0",
              report.curve("arcas_curto", plot_grid(0.6, 1.2, 0.05), runs.air_at, without_base)),
        Curve("arrasto forebody, fin profile 1",
              report.curve("arcas_curto_perfil1", plot_grid(0.6, 0.95, 0.05), runs.air_at,
                           without_base)),
        Curve("moderno forebody",
              report.curve("arcas_curto_moderno", plot_grid(0.6, 1.2, 0.01), runs.air_at,
                           without_base, model=report.modern)),
    ], log_y=False, y_range="[0:1.2]"))


def add_fins_off_and_long(report, runs):
    """The short model without fins and the long model with fins: totals."""
    grid = plot_machs(read_data("arcas_short_fins_on.csv"))
    curves = []
    for title, label, data_file, case in (
            ("short model without fins", "Arcas, short, without fins: total",
             "arcas_short_fins_off.csv", "arcas_curto_sem_aletas"),
            ("long model with fins", "Arcas, long, with fins: total",
             "arcas_long_fins_on.csv", "arcas_longo")):
        data = read_data(data_file)
        rows, points, modern_points = [], [], []
        for r in data:
            m = r["mach"]
            ref = float(r["ca_total"])
            lip = total(runs.at(case, m))
            whole = total(runs.at(case + "_base_inteira", m))
            modern = total(runs.modern_at(case + "_moderno", m))
            d = difference(lip, ref)
            points.append((float(m), d))
            modern_points.append((float(m), difference(modern, ref)))
            rows.append([shown(m), f"{ref:.3f}", cd(lip), pct(d), cd(whole),
                         pct(difference(whole, ref)), cd(modern), pct(modern_points[-1][1])])
        report.add(f"### Total drag, {title}")
        report.add(table(["Mach", "measured CA", "arrasto", "diff %", "arrasto, whole base",
                          "diff %", "moderno", "diff %"], rows))
        report.compare(label, "wind tunnel", points, modern_points)
        curves += [Curve(f"measured, {title}", [(float(r["mach"]), float(r["ca_total"]))
                                                for r in data], "points pt 7"),
                   Curve(f"arrasto, {title}", report.curve(case, grid, runs.air_at)),
                   Curve(f"moderno, {title}", report.curve(case + "_moderno", grid, runs.air_at,
                                                           model=report.modern))]
    report.plot(Plot("arcas_fins_off_and_long.png",
                     "Arcas short model without fins and long model with fins", curves))


def add_transition(report, runs):
    """The short model with fins at three transition Reynolds numbers."""
    fins_on = read_data("arcas_short_fins_on.csv")
    settings = ("5e5", "1.25e5", "1e4")
    rows = []
    for r in fins_on:
        m = r["mach"]
        steps = [runs.at("arcas_curto", m, re_corpo=re, re_aletas=re) for re in settings]
        rows.append([shown(m), range_text(*measured_range(r)[:2])]
                    + [cd(total(s)) for s in steps]
                    + [" / ".join(cd(s["cd_atrito_corpo"]) for s in steps),
                       " / ".join(cd(s["cd_atrito_aletas"]) for s in steps)])
    first = rows[0]
    report.facts.update(arcas_fin_friction=first[-1].split(" / "))
    report.add(f"""
### Transition Reynolds numbers

The tunnel tripped the boundary layer near the nose and 12.7 mm behind each
fin leading edge; at 9.84e6 per metre, 12.7 mm is a Reynolds number of
1.25e5. The short model with fins is run here with both transition Reynolds
numbers at the program's usual 5e5, at 1.25e5 (the grit), and at 1e4 (a
boundary layer turbulent almost from the leading edge). The body friction
hardly moves, as it should on a body that is turbulent over most of its
length anyway. The fin friction, however, grows as the transition Reynolds
number falls ({' → '.join(first[-1].split(' / '))} at Mach 0.6): the fins'
laminar coefficient is taken at the transition Reynolds number and counted
over the whole fin, whatever share of the chord is laminar. A tripped or
rough fin cannot be described by a low fin transition Reynolds number.
""")
    report.add(table(["Mach", "measured CA", "arrasto, 5e5", "arrasto, 1.25e5", "arrasto, 1e4",
                      "body friction (5e5 / 1.25e5 / 1e4)",
                      "fin friction (5e5 / 1.25e5 / 1e4)"], rows))


def add_nose_shape(report, runs):
    """The nose as a tangent ogive and as a cone: friction and pressure."""
    rows = []
    for m in ("0.60", "0.90", "1.00", "1.20", "1.50", "2.30", "4.63"):
        as_ogive = runs.at("arcas_curto", m)
        as_cone = runs.at("arcas_curto", m, forma_nariz="3")
        rows.append([shown(m), cd4(as_ogive["cd_atrito_corpo"]), cd4(as_cone["cd_atrito_corpo"]),
                     f"{as_cone['cd_pressao_nariz']:.4g}"])
    report.facts.update(cone_12=rows[3][3], cone_15=rows[4][3])
    first = runs.at("arcas_curto", "0.60")["cd_atrito_corpo"]
    as_cone = runs.at("arcas_curto", "0.60", forma_nariz="3")["cd_atrito_corpo"]
    cone_change = 100 * (as_cone / first - 1)
    report.add(f"""
### Nose shape

The real nose lies between a tangent ogive and a cone of the same length. The
cone (`--definir forma_nariz=3`) has less wetted area than the real nose, the
ogive more, so the body friction of the two brackets the real one; the cone's
is {-cone_change:.1f} % below the ogive's at Mach 0.6. The cone, though, also gets the program's conical-nose
pressure term, which grows without bound above Mach 1: the ogive, with no
pressure term, is the better description of this nose. Its wave drag above
Mach 1 is missing either way.
""")
    report.add(table(["Mach", "body friction, ogive", "body friction, cone",
                      "nose pressure, cone"], rows))
