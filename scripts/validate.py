#!/usr/bin/env python3
"""Compares arrasto's drag curves with published drag data.

Runs the program in batch mode on the case files of docs/validation/ and
writes docs/validation.md (tables) and docs/validation/*.png (gnuplot plots).

    python3 scripts/validate.py [--arrasto PATH]
    python3 scripts/validate.py --check [--arrasto PATH] [--report PATH]

It also keeps the README's section "How accurate is it?" up to date. --check
builds both in memory, without the plots, and fails (exit status 1, with a
diff) when either differs from the committed text; 3 means the report could
not be built (the program or gnuplot failed). The program is
build/release/arrasto unless --arrasto or the ARRASTO environment variable
names another. Python 3 standard library only; the plots need gnuplot.
"""

import argparse
import csv
import difflib
import math
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CASE_DIR = ROOT / "docs" / "validation"
DATA_DIR = CASE_DIR / "data"
REPORT = ROOT / "docs" / "validation.md"
README = ROOT / "README.md"
README_HEADING = "## How accurate is it?\n"
# The batch's status when every case ran but a total is not a finite number.
NON_FINITE_RESULT_STATUS = 4
DEFAULT_PROGRAM = ROOT / "build" / "release" / "arrasto"

# Columns of Componentes_N.csv that make up the friction and the pressure
# sums, and the base term.
FRICTION = ("cd_atrito_corpo", "cd_atrito_aletas", "cd_atrito_m")
PRESSURE = ("cd_pressao_aletas", "cd_pressao_nariz", "cd_pressao_v2", "cd_pressao_v1")
TERMS = FRICTION + ("cd_base", "cd_tubo_guia", "cd_estopim") + PRESSURE + ("cd_interferencia",)

# Kinds of reference that are measurements; the others are estimates.
MEASURED = ("wind tunnel", "free flight", "maker's tests")

# Mach bands of the summary: below 0.8, 0.8 to 1.2 (both included), above 1.2.
BANDS = (("below 0.8", lambda m: m < 0.8),
         ("0.8 to 1.2", lambda m: 0.8 <= m <= 1.2),
         ("above 1.2", lambda m: m > 1.2))


class ValidationError(Exception):
    """The program or gnuplot failed, or a data file is not as expected."""


# ---------------------------------------------------------------- data

def read_data(name):
    """Rows of a reference CSV file as dictionaries of text."""
    with open(DATA_DIR / name, newline="", encoding="ascii") as f:
        return list(csv.DictReader(f))


def number(text):
    """A CSV field as a float, None when blank."""
    return float(text) if text.strip() else None


# ---------------------------------------------------------------- air

@dataclass(frozen=True)
class Air:
    temperature_c: float
    pressure_kpa: float

    def definitions(self):
        return {"temperatura": repr(self.temperature_c),
                "pressao": repr(self.pressure_kpa)}


SEA_LEVEL = Air(15.0, 101.325)


def standard_atmosphere(altitude_m):
    """Air of the standard atmosphere's lowest layer (to 11 km), rounded to
    0.01 degC and 1 Pa as a user would type it."""
    lapse = 0.0065                                  # K/m
    t0, p0 = 288.15, 101.325                        # K, kPa
    exponent = 9.80665 * 0.0289644 / (8.31446 * lapse)
    t = t0 - lapse * altitude_m
    return Air(round(t - 273.15, 2), round(p0 * (t / t0) ** exponent, 3))


def interpolate(x, points):
    """Linear interpolation in a list of (x, y) sorted by x."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    raise ValidationError(f"{x} fora da tabela ({points[0][0]} a {points[-1][0]})")


def tunnel_air_table():
    """The Arcas tunnel's static air per Mach number; blanks filled by linear
    interpolation in Mach, rounded to 0.1 degC and 1 Pa."""
    rows = read_data("arcas_short_fins_on.csv")
    given = [(float(r["mach"]), number(r["temperature_c"]), number(r["pressure_kpa"]))
             for r in rows if r["temperature_c"].strip()]
    temps = [(m, t) for m, t, _ in given]
    press = [(m, p) for m, _, p in given]

    def air(mach):
        return Air(round(interpolate(mach, temps), 1), round(interpolate(mach, press), 3))
    return air


# ---------------------------------------------------------------- program

def case_name(path):
    """The first value of a case file: the name its result files carry."""
    with open(path, encoding="latin-1") as f:
        return f.readline().split()[0]


def read_components(path):
    """Componentes_N.csv: one dictionary of floats per Mach step."""
    with open(path, newline="", encoding="ascii") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


class Arrasto:
    """Runs the program in batch mode on every case file of docs/validation/
    at once and keeps the results of each distinct set of --definir values.
    `model` is the drag model (--modelo): classico or moderno. The modern
    model runs the case files that end in _moderno (the rockets with the
    extended description), the classic model the others."""

    def __init__(self, program, model="classico"):
        self.program = str(program)
        self.model = model
        modern = model != "classico"
        self.cases = sorted(p for p in CASE_DIR.glob("*.txt")
                            if p.stem.endswith("_moderno") == modern)
        self.names = {p.stem: case_name(p) for p in self.cases}
        self.runs = {}
        self.calls = 0

    def run(self, definitions):
        """{case file stem: [step, ...]} for these --definir values."""
        key = tuple(sorted(definitions.items()))
        if key not in self.runs:
            self.runs[key] = self._call(definitions)
        return self.runs[key]

    def _call(self, definitions):
        with tempfile.TemporaryDirectory(prefix="arrasto-validacao-") as out:
            command = [self.program, "--sem-grafico", "--silencioso", "-o", out]
            if self.model != "classico":
                command += ["--modelo", self.model]
            for k, v in definitions.items():
                command += ["--definir", f"{k}={v}"]
            command += [str(p) for p in self.cases]
            try:
                done = subprocess.run(command, capture_output=True)
            except OSError as e:
                raise ValidationError(f"{self.program}: {e.strerror}") from e
            self.calls += 1
            # 4: every case ran, though some total is not a finite number
            # (fin profile 1 at or above Mach 1); the comparison takes the
            # numbers as they come.
            if done.returncode not in (0, NON_FINITE_RESULT_STATUS):
                raise ValidationError(
                    f"{' '.join(command)}\nterminou com {done.returncode}:\n"
                    + done.stderr.decode("latin-1"))
            return {stem: read_components(Path(out) / f"Componentes_{name}.csv")
                    for stem, name in self.names.items()}

    def point(self, case, mach, air, **extra):
        """The one step of a run from Mach 0 to `mach` in one step: the
        model at exactly that Mach number (given as text, as in the data)."""
        definitions = {"mach_max": mach, "passos": "1", **air.definitions(), **extra}
        return self.run(definitions)[case][0]

    def sweep(self, case, mach_max, steps, air, **extra):
        definitions = {"mach_max": repr(mach_max), "passos": str(steps),
                       **air.definitions(), **extra}
        return self.run(definitions)[case]


# ---------------------------------------------------------------- quantities

def total(step):
    return step["cd_total"]


def margin(step):
    """The factor the classic model puts on the sum of the terms (about 1.05),
    found from the step itself; the modern model has none."""
    if "cd_pressao_nariz" not in step:
        return 1.0
    return step["cd_total"] / sum(step[t] for t in TERMS)


def without_base(step):
    """The total less the base term's share of it (with the margin)."""
    if not math.isfinite(step["cd_total"]):
        return step["cd_total"]
    return step["cd_total"] - margin(step) * step["cd_base"]


def modern_fins(step):
    """The modern model's fin pressure: edges and section wave drag."""
    return step["cd_bordos_aletas"] + step["cd_onda_aletas"]


def friction(step):
    if "cd_atrito" in step:
        return step["cd_atrito"]
    return sum(step[t] for t in FRICTION)


def difference(model, reference):
    """Per cent difference of the model from the reference."""
    if model is None or reference is None or not math.isfinite(model):
        return None
    return 100.0 * (model - reference) / reference


# ---------------------------------------------------------------- formatting

def cd(x):
    if x is None:
        return ""
    if not math.isfinite(x):
        return "inf" if x > 0 else ("-inf" if x < 0 else "nan")
    return f"{x:.3f}"


def cd4(x):
    return f"{x:.4f}" if x is not None and math.isfinite(x) else cd(x)


def pct(x):
    return "" if x is None else f"{x:+.0f}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---:" if i else "---" for i in range(len(header))) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)


def mach_text(m):
    """A Mach number as the program is given it."""
    return f"{float(m):g}"


def shown(m):
    """A Mach number as the tables show it: at least one decimal."""
    text = f"{float(m):g}"
    return text if "." in text else text + ".0"


# ---------------------------------------------------------------- comparisons

def band_mean(points, inside):
    """Mean absolute difference of the points in a band, or None."""
    values = [abs(d) for m, d in points if inside(m) and d is not None]
    return sum(values) / len(values) if values else None


def band_texts(points):
    return ["-" if (mean := band_mean(points, inside)) is None else f"{mean:.0f}"
            for _, inside in BANDS]


@dataclass
class Comparison:
    """One line of the summary: a reference against both models' values."""
    dataset: str
    kind: str
    points: list  # (mach, per cent difference or None), the classic model
    modern: list = None  # the same for the modern model

    def band_mean(self, inside):
        return band_mean(self.points, inside)

    def band_means(self):
        return band_texts(self.points)


@dataclass
class Curve:
    title: str
    points: list        # (mach, value)
    style: str = "lines"
    errors: list = None  # (low, high) per point, for error bars


@dataclass
class Plot:
    file: str
    title: str
    curves: list
    log_y: bool = True
    y_range: str = "[0.1:10]"
    key: str = "top left opaque box"


class Report:
    def __init__(self, arrasto, with_plots, modern=None):
        self.arrasto = arrasto
        self.modern = modern or Arrasto(arrasto.program, "moderno")
        self.with_plots = with_plots
        self.parts = []
        self.comparisons = []
        self.plots = []
        self.facts = {}  # numbers that the closing section quotes

    def add(self, text):
        self.parts.append(text.strip("\n"))

    def compare(self, dataset, kind, points, modern=None):
        self.comparisons.append(Comparison(dataset, kind, points, modern))

    def plot(self, plot):
        self.plots.append(plot)
        self.add(f"![{plot.title}](validation/{plot.file})")

    def curve(self, case, machs, air_at, value=total, model=None, **extra):
        """The model's value at each Mach number, for a plot (plots only)."""
        if not self.with_plots:
            return []
        runner = model or self.arrasto
        return [(m, value(runner.point(case, mach_text(m), air_at(m), **extra)))
                for m in machs]

    def sweep_curve(self, case, mach_max, air, value=total, model=None, **extra):
        if not self.with_plots:
            return []
        runner = model or self.arrasto
        steps = runner.sweep(case, mach_max, int(round(mach_max * 20)), air, **extra)
        return [(s["mach"], value(s)) for s in steps]


# ---------------------------------------------------------------- datasets

def measured_range(row):
    lo, hi = float(row["ca_total_min"]), float(row["ca_total_max"])
    return lo, hi, (lo + hi) / 2


def range_text(lo, hi):
    return f"{lo:.3f}" if lo == hi else f"{lo:.3f} to {hi:.3f}"


def plot_grid(start, stop, step, extra=()):
    """Mach numbers from start to stop in steps of `step`, with `extra` ones."""
    count = int(round((stop - start) / step))
    return sorted({round(start + i * step, 6) for i in range(count + 1)} | set(extra))


def surface_area(profile):
    """Lateral area of a body of revolution through (x, r) points: a sum of
    cone frusta."""
    return sum(math.pi * (r0 + r1) * math.hypot(x1 - x0, r1 - r0)
               for (x0, r0), (x1, r1) in zip(profile, profile[1:]))


# The Arcas nose's ordinates (x, r) in mm, as the source tabulates them.
ARCAS_NOSE = [(0, 0), (60.3, 10.5), (85.7, 14.1), (111.1, 17.5), (136.5, 20.4),
              (161.9, 23.1), (187.3, 25.1), (212.7, 27.0), (238.1, 28.6)]


def tangent_ogive(length, radius, pieces=2000):
    rho = (length * length + radius * radius) / (2 * radius)
    return [(x, math.sqrt(rho * rho - (length - x) ** 2) - (rho - radius))
            for x in (length * i / pieces for i in range(pieces + 1))]


def arcas_section(report):
    ev = report.arrasto
    air_at = tunnel_air_table()
    fins_on = read_data("arcas_short_fins_on.csv")
    forebody = read_data("arcas_short_forebody.csv")
    peer = {shown(r["mach"]): float(r["cd_total"])
            for r in read_data("arcas_openrocket_2009.csv")}

    def at(case, mach, **extra):
        return ev.point(case, mach, air_at(float(mach)), **extra)

    def modern_at(case, mach, **extra):
        return report.modern.point(case, mach, air_at(float(mach)), **extra)

    length, radius = 238.1, 57.15 / 2
    tabulated = surface_area(ARCAS_NOSE)
    ogive = surface_area(tangent_ogive(length, radius))
    cone = surface_area([(0, 0), (length, radius)])
    boattail_cylinder = math.pi * 57.15 * 44.6
    boattail_cone = surface_area([(0, 57.15 / 2), (44.6, 33.2 / 2)])
    gap = {m: total(at("arcas_curto_base_inteira", m)) - total(at("arcas_curto", m))
           for m in ("0.60", "2.30", "4.63")}
    low = at("arcas_curto", "0.60")
    high = at("arcas_curto", "4.63")
    report.facts.update(
        arcas_fin_pressure=cd(low["cd_pressao_aletas"]),
        arcas_fin_pressure_463=cd(high["cd_pressao_aletas"]),
        arcas_friction_396=cd(at("arcas_curto", "3.96")["cd_atrito_corpo"]),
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

    rows, points, modern_points = [], [], []
    for r in fins_on:
        m = r["mach"]
        lo, hi, mid = measured_range(r)
        air = air_at(float(m))
        lip = total(at("arcas_curto", m))
        whole = total(at("arcas_curto_base_inteira", m))
        modern = total(modern_at("arcas_curto_moderno", m))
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

    grid = plot_grid(0.6, 4.6, 0.1, [float(r["mach"]) for r in fins_on])
    report.plot(Plot("arcas_short.png", "Arcas short model with fins: total drag", [
        Curve("measured (range)", [(float(r["mach"]), measured_range(r)[2]) for r in fins_on],
              "yerrorbars pt 7", [measured_range(r)[:2] for r in fins_on]),
        Curve("OpenRocket 2009", [(float(m), v) for m, v in peer.items()], "linespoints"),
        Curve("arrasto, base of the lip", report.curve("arcas_curto", grid, air_at)),
        Curve("arrasto, whole base", report.curve("arcas_curto_base_inteira", grid, air_at)),
        Curve("moderno", report.curve("arcas_curto_moderno", grid, air_at,
                                      model=report.modern)),
    ]))

    rows, points, modern_points = [], [], []
    for r in forebody:
        m = r["mach"]
        step = at("arcas_curto", m)
        model = without_base(step)
        rounded = without_base(at("arcas_curto_perfil1", m))
        modern = without_base(modern_at("arcas_curto_moderno", m))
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
              report.curve("arcas_curto", plot_grid(0.6, 1.2, 0.05), air_at, without_base)),
        Curve("arrasto forebody, fin profile 1",
              report.curve("arcas_curto_perfil1", plot_grid(0.6, 0.95, 0.05), air_at, without_base)),
        Curve("moderno forebody",
              report.curve("arcas_curto_moderno", plot_grid(0.6, 1.2, 0.01), air_at, without_base,
                           model=report.modern)),
    ], log_y=False, y_range="[0:1.2]"))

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
            lip = total(at(case, m))
            whole = total(at(case + "_base_inteira", m))
            modern = total(modern_at(case + "_moderno", m))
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
                   Curve(f"arrasto, {title}", report.curve(case, grid, air_at)),
                   Curve(f"moderno, {title}", report.curve(case + "_moderno", grid, air_at,
                                                           model=report.modern))]
    report.plot(Plot("arcas_fins_off_and_long.png",
                     "Arcas short model without fins and long model with fins", curves))

    settings = ("5e5", "1.25e5", "1e4")
    rows = []
    for r in fins_on:
        m = r["mach"]
        steps = [at("arcas_curto", m, re_corpo=re, re_aletas=re) for re in settings]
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

    rows = []
    for m in ("0.60", "0.90", "1.00", "1.20", "1.50", "2.30", "4.63"):
        as_ogive = at("arcas_curto", m)
        as_cone = at("arcas_curto", m, forma_nariz="3")
        rows.append([shown(m), cd4(as_ogive["cd_atrito_corpo"]), cd4(as_cone["cd_atrito_corpo"]),
                     f"{as_cone['cd_pressao_nariz']:.4g}"])
    report.facts.update(cone_12=rows[3][3], cone_15=rows[4][3])
    first = at("arcas_curto", "0.60")["cd_atrito_corpo"]
    cone_change = 100 * (at("arcas_curto", "0.60", forma_nariz="3")["cd_atrito_corpo"] / first - 1)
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


def aerobee_section(report):
    ev = report.arrasto

    def curve(name):
        return {shown(r["mach"]): float(r["cd_total"]) for r in read_data(name)}
    on = curve("aerobee_150a_maker_power_on.csv")
    off = curve("aerobee_150a_maker_power_off.csv")
    peer = curve("aerobee_150a_rasaero.csv")
    machs = sorted(set(on) | set(off) | set(peer), key=float)
    report.add("""
## 3. Aerobee 150A sustainer

**Source.** `open-aerospace/Aerobee-150`: data/CD_sustainer_poweron.csv and
CD_sustainer_poweroff.csv, readings of Pressly et al., "Sounding Rockets",
NASA TM X-55123, 1965, App. A Fig. 1, from the maker's wind-tunnel tests; and
simulation/RASAeroII/ (the geometry and a RASAero II table). The maker's
motor-on curve, taken while thrusting, has no base drag to speak of; its
coasting curve starts at Mach 2. The RASAero II table is a peer tool's
estimate at zero angle of attack, sea level, motor off: not a measurement.
The fin dimensions are that project's reconstruction.

**Geometry** (millimetres; `aerobee_150a*.txt`): diameter 381; tangent-ogive
nose 2230.1; body 5110.5 (total about 7340); 4 fins at the base, root chord
989.6, tip chord 711.2, span 409.7, leading-edge sweep length 409.7 (45°),
thickness 27.9: all as given. The leading edge is bevelled and the trailing
edge blunt: profile 0 counts the blunt trailing edge rightly but takes the
bevelled leading edge as blunt; profile 1 (`aerobee_150a_perfil1.txt`, below
Mach 1 only) rounds it and halves the trailing-edge base. Air at sea level.

With the motor on, the data has no base drag, so it is compared with
arrasto's total less its base term. What a user would write for a burning
motor, the nozzle exit (about 187) as excluded base area
(`aerobee_150a_motor_ligado.txt`), still leaves 76 % of the base term in;
it is shown beside.
""")
    rows, on_points, off_points, peer_points = [], [], [], []
    modern_on, modern_off, modern_peer = [], [], []
    for m in machs:
        step = ev.point("aerobee_150a", m, SEA_LEVEL)
        nozzle = total(ev.point("aerobee_150a_motor_ligado", m, SEA_LEVEL))
        model, no_base = total(step), without_base(step)
        modern = total(report.modern.point("aerobee_150a_moderno", m, SEA_LEVEL))
        modern_nozzle = total(report.modern.point("aerobee_150a_motor_ligado_moderno", m,
                                                  SEA_LEVEL))
        d_on = difference(no_base, on.get(m))
        d_off = difference(model, off.get(m))
        d_peer = difference(model, peer.get(m))
        for reference, points, d in ((on, on_points, d_on), (off, off_points, d_off),
                                     (peer, peer_points, d_peer),
                                     (on, modern_on, difference(modern_nozzle, on.get(m))),
                                     (off, modern_off, difference(modern, off.get(m))),
                                     (peer, modern_peer, difference(modern, peer.get(m)))):
            if m in reference:
                points.append((float(m), d))
        rows.append([m, cd(on.get(m)), cd(no_base), pct(d_on), cd(nozzle),
                     pct(difference(nozzle, on.get(m))), cd(modern_nozzle),
                     pct(difference(modern_nozzle, on.get(m))), cd(off.get(m)), cd(model),
                     pct(d_off), cd(peer.get(m)), pct(d_peer), cd(modern),
                     pct(difference(modern, off.get(m) or peer.get(m)))])
    report.add("""
The modern model is compared with the motor-on data through its
nozzle-excluded case (`aerobee_150a_motor_ligado_moderno.txt`): the maker's
on-off difference is the coasting base drag of the 187 mm nozzle disc within
0.008 from Mach 2 to 5, so that curve is the total less the nozzle disc's
base. Its last column is against the maker's coasting curve from Mach 2 and
against RASAero II below.
""")
    report.add(table(["Mach", "maker, motor on", "arrasto less base", "diff %",
                      "arrasto, nozzle excluded", "diff %", "moderno, nozzle excluded", "diff %",
                      "maker, coasting", "arrasto, total", "diff %", "RASAero II", "diff %",
                      "moderno, total", "diff %"], rows))
    report.compare("Aerobee 150A, motor on: total less base", "maker's tests", on_points,
                   modern_on)
    report.compare("Aerobee 150A, coasting: total", "maker's tests", off_points, modern_off)
    report.compare("Aerobee 150A, RASAero II: total", "peer tool's estimate", peer_points,
                   modern_peer)

    rows = []
    for m in (m for m in machs if float(m) < 1 and m in on):
        blunt = ev.point("aerobee_150a", m, SEA_LEVEL)
        rounded = ev.point("aerobee_150a_perfil1", m, SEA_LEVEL)
        rows.append([m, cd(on[m]), cd(without_base(blunt)),
                     pct(difference(without_base(blunt), on[m])), cd(without_base(rounded)),
                     pct(difference(without_base(rounded), on[m])),
                     cd(blunt["cd_pressao_aletas"]), cd(rounded["cd_pressao_aletas"])])
    report.facts.update(aerobee_fin_pressure=rows[2][6], aerobee_on=rows[2][1])
    report.add("""
### Fin leading edge

Below Mach 1 the fin pressure term makes most of the difference. Profile 1
takes a far smaller term at low Mach numbers, but it rises steeply towards
its infinite value at Mach 1.
""")
    report.add(table(["Mach", "maker, motor on", "arrasto less base, profile 0", "diff %",
                      "arrasto less base, profile 1", "diff %", "fin pressure, profile 0",
                      "fin pressure, profile 1"], rows))
    report.plot(Plot("aerobee_150a.png", "Aerobee 150A sustainer", [
        Curve("maker, motor on", [(float(m), v) for m, v in on.items()], "points pt 7"),
        Curve("maker, coasting", [(float(m), v) for m, v in off.items()], "points pt 5"),
        Curve("RASAero II, coasting", [(float(m), v) for m, v in peer.items()], "linespoints"),
        Curve("arrasto, coasting", report.sweep_curve("aerobee_150a", 5.0, SEA_LEVEL)),
        Curve("arrasto less base",
              report.sweep_curve("aerobee_150a", 5.0, SEA_LEVEL, without_base)),
        Curve("moderno, coasting", report.sweep_curve("aerobee_150a_moderno", 5.0, SEA_LEVEL,
                                                      model=report.modern)),
        Curve("moderno, nozzle excluded",
              report.sweep_curve("aerobee_150a_motor_ligado_moderno", 5.0, SEA_LEVEL,
                                 model=report.modern)),
    ]))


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


# ---------------------------------------------------------------- the report

def summary(report):
    rows = [[c.dataset, c.kind, str(sum(1 for _, d in c.points if d is not None))]
            + c.band_means() + (band_texts(c.modern) if c.modern else ["-"] * len(BANDS))
            for c in report.comparisons]
    return table(["reference", "kind", "points"]
                 + [f"classic, Mach {name}" for name, _ in BANDS]
                 + [f"moderno, Mach {name}" for name, _ in BANDS], rows)


# ---------------------------------------------------------------- the modern model

# The goal of the modern model per Mach band (mean absolute difference, %).
GOALS = (10, 15, 15)
GOAL_CEILING = 25     # no measured cell above this
GOAL_MEAN = 15        # mean over all measured cells

# The fins' area rule against its alternatives: each row re-ran this
# validation with the one function of the term changed as it says (figures
# of the commit that adopted the term, not recomputed here).
AREA_RULE_CHOICE = """
### The fins' transonic wave drag by the area rule: the choice and its alternatives

Near Mach 1 the zero-lift drag rise of thin, low-aspect-ratio fins on a body
is that of a body of revolution with the same axial distribution of
cross-section area (Whitcomb's transonic area rule, NACA Report 1273). The
sections' strip value is two-dimensional and misses it: near Mach 1 fins of
low aspect ratio (the Arcas: 1.45 a pair) act as their volume's area bump
on the body. The model takes the fins' volume as
a body of its own and gives it the Sears–Haack drag for its volume and
length, 128 V²/(π l⁴) (Sears 1947; Raymer 12.5.9): at Mach 1 with cuts
normal to the axis (l the fins' axial extent), from Mach 1.2 with Mach-plane
cuts averaged over 72 roll angles (the supersonic area rule of R. T. Jones,
as Harris, NASA TM X-947, evaluates it). Two joins are this program's own,
each on a stated physical argument, none on these data:

- **Between Mach 1 and 1.2, a fairing.** Linear theory's Mach-plane cuts
  hold only where the transonic similarity parameter (M² − 1)/((γ + 1)τ)^⅔
  is about 1.5 to 2 or more, i.e. from Mach 1.2 for these fins, the
  argument of the section bridge; with the cuts taken from Mach 1 the value
  falls with √(M − 1), an infinite slope (a drop of 3.7 % of the Arcas
  total in one 0.0005 step). The fairing is a cubic Hermite, flat at the
  sonic value at Mach 1, meeting the linear value and slope at 1.2, the form
  of the section bridge (Raymer 12.5.10).
- **Below Mach 1, an onset with the sweep credit.** The drag rise of the
  fins' shocks starts where the flow normal to the leading edge does
  (simple sweep, the section bridge's argument): Lock's fourth-power rise
  from M_cr to Korn's M_DD in the normal Mach number M cos Λ, as a fraction
  of its value at M_DD, times the sonic value. On the 45° Aerobee fins it
  starts above Mach 1.01, on the 30° Arcas fins at 0.82, on the 71.6° NACA
  fins above Mach 2.
- The term is the larger of it and the strip value (both are the fins'
  thickness wave drag), for the sharp sections 3 to 5 only.

Mean |diff| %, bands below 0.8 / 0.8 to 1.2 / above 1.2 (cells as in the
goals; the Aerobee RASAero II row is an estimate), the mean and the largest
of the 16 measured cells, and the largest step of the Arcas short model's
total between Mach steps 0.0005 apart:

| variant | Arcas, short, with fins | Arcas, long, with fins | NACA RM A53D02 | Aerobee 150A, motor on | Aerobee, RASAero II | mean of cells | largest cell | largest Arcas step (%) |
|---|---:|---:|---:|---:|---:|---:|---:|---:|
| no area-rule term (before) | 11/27/12 | 9/22/11 | 16/9/21 | 19/13/7 | 8/10/17 | 12.8 | 27 | 0.11 |
| the method's section 19.2 as it stands (Mach planes from Mach 1; onset by the streamwise section curve, no sweep credit) | 11/15/12 | 9/10/11 | 16/9/21 | 19/37/7 | 8/24/17 | 12.8 | 37 | 3.65 at Mach 1.0005 |
| section 19.2's onset with the fairing | 11/13/12 | 9/10/11 | 16/8/21 | 19/40/7 | 8/27/17 | 12.8 | 40 | 0.18 |
| Lock's onset without the sweep credit, with the fairing | 11/14/12 | 9/11/11 | 16/9/21 | 19/47/7 | 8/32/17 | 13.4 | 47 | 0.58 |
| Lock's onset with the sweep credit, Mach planes from Mach 1 (no fairing) | 11/20/12 | 9/16/11 | 16/9/21 | 19/13/7 | 8/9/17 | 12.0 | 21 | 3.65 at Mach 1.0005 |
| **adopted**: Lock's onset with the sweep credit, with the fairing | 11/18/12 | 9/16/11 | 16/9/21 | 19/12/7 | 8/8/17 | 11.8 | 21 | 0.51 at Mach 0.946 |

The Arcas without fins and the Aerobee coasting (from Mach 2) do not change,
nor does MIL-HDBK-762 at its points to three decimals (its unswept fins are
long beside their thickness: 0.009 at Mach 1, below the strip value). The onset without the sweep credit helps
the Arcas most and is the reading of section 19.2, but it starts the drag
rise of the 45° Aerobee fins at Mach 0.73 (+75 to +99 % at Mach 0.9 against
the maker's data): a swept fin's shocks form only when the flow normal to its
edge is critical, which is why fins and wings are swept. The steepest step
of the adopted term, 0.51 % at Mach 0.946, is the end of Lock's rise on the
Arcas (the measured total rises 0.33 % per 0.0005 between Mach 0.9 and
0.95); it is smooth (the fuzz target halves it 40 times).
"""

MODERN_CASES = """
| rocket | case file | keys after the 32 values | why |
|---|---|---|---|
| Arcas, short, long, without fins | `arcas_curto_moderno.txt`, `arcas_longo_moderno.txt`, `arcas_curto_sem_aletas_moderno.txt` | `nariz = 7`, `expoente_nariz = 0.66`; `secao_aletas = 3`; `cauda_comprimento = 36.96`, `cauda_diametro = 37.34`; base exclusion 0 | nose: least-squares fit of r = R (x/L)^n to the nine published ordinates (0.69 mm rms; von Kármán 1.65 mm, tangent ogive 2.53 mm); fins: the double wedge of the source, thickness 3.125 (the ratio t/c is 0.044 at root and tip alike, so the mean thickness gives it); tail: the 15° cone from 57.15 to the 37.34 base, (57.15 − 37.34)/2/tan 15° = 36.96 long, inside the 802 (1120.8) body length; the 1.35 lip is not described |
| NACA RM A53D02 | `naca_rm_a53d02_moderno.txt` | `secao_aletas = 3` | "about 4 % thick, polished": a thin sharp section, of which the double wedge is the one offered |
| Aerobee 150A | `aerobee_150a_moderno.txt`, `aerobee_150a_motor_ligado_moderno.txt` | `secao_aletas = 4`, `chanfro_aletas = 152.4` | bevelled leading edge and blunt trailing edge; the 6 in bevel of the RASAero II file of the same project ("hexagonal, blunt base") |
| MIL-HDBK-762 | `mil_hdbk_762_moderno.txt` | `secao_aletas = 4` | single wedge over the whole chord, blunt trailing edge |
"""


def modern_goal_cells(report):
    """The measured datasets as the modern model's goals compare them: the
    Arcas forebody below Mach 0.95 (the sting spoils the total there; the base
    term removed is the one measured on the short model with fins), the
    total elsewhere. {name: [(mach, diff %)]}."""
    air_at = tunnel_air_table()
    base_removed = {float(r["mach"]): float(r["ca_base"])
                    for r in read_data("arcas_short_forebody.csv")}
    forebody = {float(r["mach"]): float(r["ca_forebody"])
                for r in read_data("arcas_short_forebody.csv")}
    cells = {}

    def arcas(name, case, rows, measured):
        points = []
        for r in rows:
            m = float(r["mach"])
            step = report.modern.point(case, r["mach"], air_at(m))
            if m < 0.95:
                ref = forebody[m] if case == "arcas_curto_moderno" else measured(r) - base_removed[m]
                points.append((m, difference(without_base(step), ref)))
            else:
                points.append((m, difference(total(step), measured(r))))
        cells[name] = points
    arcas("Arcas, short, with fins", "arcas_curto_moderno", read_data("arcas_short_fins_on.csv"),
          lambda r: measured_range(r)[2])
    arcas("Arcas, short, without fins", "arcas_curto_sem_aletas_moderno",
          read_data("arcas_short_fins_off.csv"), lambda r: float(r["ca_total"]))
    arcas("Arcas, long, with fins", "arcas_longo_moderno", read_data("arcas_long_fins_on.csv"),
          lambda r: float(r["ca_total"]))
    by_name = {c.dataset: c for c in report.comparisons}
    cells["NACA RM A53D02"] = by_name["NACA RM A53D02: total"].modern
    cells["Aerobee 150A, coasting"] = by_name["Aerobee 150A, coasting: total"].modern
    cells["Aerobee 150A, motor on (nozzle excluded)"] = \
        by_name["Aerobee 150A, motor on: total less base"].modern
    return cells


def largest_cell(cells, largest):
    """Where the largest measured cell is: "dataset, Mach band"."""
    for name, points in cells.items():
        for band_name, inside in BANDS:
            if band_mean(points, inside) == largest:
                return f"{name}, Mach {band_name}"
    return ""


def worst_points(points, count=3):
    ranked = sorted((p for p in points if p[1] is not None), key=lambda p: -abs(p[1]))
    return ", ".join(f"{shown(m)}: {d:+.0f}" for m, d in ranked[:count])


def largest_step(steps, from_mach=0.05):
    """The largest relative change of the total between neighbouring steps
    from `from_mach` on, and the Mach number where it happens."""
    worst, where = 0.0, None
    for a, b in zip(steps, steps[1:]):
        if a["mach"] < from_mach:
            continue
        change = abs(b["cd_total"] - a["cd_total"]) / a["cd_total"]
        if change > worst:
            worst, where = change, b["mach"]
    return worst, where


def modern_section(report):
    ev = report.modern
    cells = modern_goal_cells(report)
    by_name = {c.dataset: c for c in report.comparisons}
    estimates = {"Aerobee 150A, RASAero II (estimate)": by_name["Aerobee 150A, RASAero II: total"].modern,
                 "MIL-HDBK-762 (handbook calculation)": by_name["MIL-HDBK-762 sample: total"].modern}

    measured_means = []
    rows = []
    for name, points in cells.items():
        means = [band_mean(points, inside) for _, inside in BANDS]
        marks = []
        for mean, goal in zip(means, GOALS):
            if mean is None:
                marks.append("-")
                continue
            measured_means.append(mean)
            marks.append(f"**{mean:.0f}**" if mean > goal else f"{mean:.0f}")
        rows.append([name, str(len(points))] + marks + [worst_points(points)])
    for name, points in estimates.items():
        rows.append([name, str(len(points))] + band_texts(points) + [worst_points(points)])
    over_ceiling = sum(1 for m in measured_means if m > GOAL_CEILING)
    mean_all = sum(measured_means) / len(measured_means)
    largest = max(measured_means)
    report.facts.update(modern_mean=f"{mean_all:.1f}", modern_largest=f"{largest:.0f}",
                        modern_over=over_ceiling, modern_cells=len(measured_means),
                        modern_largest_cell=largest_cell(cells, largest))

    air_at = tunnel_air_table()
    fins_on = {float(r["mach"]): measured_range(r)[2] for r in read_data("arcas_short_fins_on.csv")}
    fins_off = {float(r["mach"]): float(r["ca_total"]) for r in read_data("arcas_short_fins_off.csv")}
    excess = []
    for m in (0.95, 1.0, 1.2, 1.5, 2.3):
        on = ev.point("arcas_curto_moderno", mach_text(m), air_at(m))
        off = ev.point("arcas_curto_sem_aletas_moderno", mach_text(m), air_at(m))
        excess.append([shown(m), cd(fins_on[m] - fins_off[m]), cd(total(on) - total(off)),
                       cd(on["cd_atrito_aletas"]), cd(on["cd_onda_aletas"]),
                       cd(fins_on[m] - fins_off[m] - (total(on) - total(off)))])

    peer = {float(r["mach"]): float(r["cd_total"]) for r in read_data("arcas_openrocket_2009.csv")}
    forebody = {float(r["mach"]): float(r["ca_forebody"])
                for r in read_data("arcas_short_forebody.csv")}
    peer_rows, peer_diffs, modern_diffs = [], [], []
    for m in sorted(peer):
        if m not in fins_on:
            continue
        step = ev.point("arcas_curto_moderno", mach_text(m), air_at(m))
        d_peer = difference(peer[m], fins_on[m])
        d_modern = difference(total(step), fins_on[m])
        peer_diffs.append(abs(d_peer))
        modern_diffs.append(abs(d_modern))
        fore = forebody.get(m)
        peer_rows.append([shown(m), cd(fins_on[m]), cd(peer[m]), pct(d_peer), cd(total(step)),
                          pct(d_modern), cd(fore), cd(without_base(step)) if fore else "",
                          pct(difference(without_base(step), fore)) if fore else ""])
    peer_mean = sum(peer_diffs) / len(peer_diffs)
    modern_mean = sum(modern_diffs) / len(modern_diffs)

    variants = (
        ("main", {}, None),
        ("Arcas nose von Kármán (`nariz=5`)", {"nariz": "5"}, "Arcas"),
        ("Arcas nose tangent ogive (`nariz=2`)", {"nariz": "2"}, "Arcas"),
        ("Arcas fins tripped at the grit (`re_aletas=1.25e5`)", {"re_aletas": "1.25e5"}, "Arcas"),
        ("Aerobee section 5, bevel 152.4 (`secao_aletas=5`)", {"secao_aletas": "5"}, "Aerobee"),
        ("Aerobee section 4, wedge over the whole chord (`chanfro_aletas=2000`)",
         {"chanfro_aletas": "2000"}, "Aerobee"),
        ("NACA natural transition (`re_corpo=1.6e6 re_aletas=1.6e6`)",
         {"re_corpo": "1.6e6", "re_aletas": "1.6e6"}, "NACA"),
        ("NACA section 5, bevel a quarter of the mean chord (`secao_aletas=5 chanfro_aletas=3.7`)",
         {"secao_aletas": "5", "chanfro_aletas": "3.7"}, "NACA"),
        ("painted, 20 µm (`rugosidade=20`)", {"rugosidade": "20"}, ""),
    )
    variant_rows = []
    saved = report.modern
    for title, extra, applies in variants:
        row = [title]
        report.modern = VariantRunner(saved, extra)
        results = modern_goal_cells(report_with_modern_comparisons(report)) if extra else cells
        for name in cells:
            if applies is None or applies in name or not extra or applies == "":
                row.append("/".join(t for t in band_texts(results[name]) if t != "-"))
            else:
                row.append("=")
        variant_rows.append(row)
    report.modern = saved

    sweep_rows = []
    worst_sweep = 0.0
    for case in sorted(p.stem for p in ev.cases):
        steps = ev.run({"mach_max": "5", "passos": "10000"})[case]
        change, where = largest_step(steps)
        worst_sweep = max(worst_sweep, change)
        sweep_rows.append([f"`{case}.txt`", f"{100 * change:.2f}", f"{where:.4f}"])
    report.facts.update(modern_sweep=f"{100 * worst_sweep:.2f}")

    names = list(cells)
    missed = missing_physics(report, cells, excess, variant_rows)
    report.add(f"""
## 5. The modern model

`--modelo moderno` is a second drag model built from published component
methods, each named in [modern-model.md](modern-model.md): no coefficient
is tuned to these data, and its total is the plain sum of its terms (no
margin). It reads the optional keys after the 32 values of a case file.
The case files `*_moderno.txt` describe each rocket with them:
""")
    report.add(MODERN_CASES)
    report.add(f"""
### Goals

Mean absolute difference, per cent, per Mach band, against the
measurements. On the Arcas below Mach 0.95 the tunnel's sting raised the base
pressure, so there the forebody is compared: for the short model with fins
the published forebody data; for the model without fins and the long model,
the measured total less the base term measured on the short model with fins
at the same Mach number (the only base measurement published; same tail and
sting). The goals are {GOALS[0]} / {GOALS[1]} / {GOALS[2]} % (bold where missed), no
measured cell above {GOAL_CEILING} %, and a mean over all measured cells of at most
{GOAL_MEAN} %. The last rows are estimates, shown for information.
""")
    report.add(table(["dataset", "points"] + [f"Mach {name}" for name, _ in BANDS]
                     + ["three largest differences (Mach: diff %)"], rows))
    report.add(f"""
Over the {len(measured_means)} measured cells the mean is {mean_all:.1f} % (goal: at most
{GOAL_MEAN} %); the largest cell is {largest:.0f} %, and {over_ceiling} cell{'s' if over_ceiling != 1 else ''}
{'are' if over_ceiling != 1 else 'is'} above {GOAL_CEILING} %.
""")
    report.add(f"""
### Against OpenRocket's 2009 estimate on the Arcas

Over the Mach numbers where OpenRocket's estimate for the short model with
fins exists, against the measured total: OpenRocket {peer_mean:.1f} %, the modern
model {modern_mean:.1f} % (mean absolute difference). Below Mach 0.95 the forebody
columns compare the modern model as the goals do.
""")
    report.add(table(["Mach", "measured CA", "OpenRocket 2009", "diff %", "moderno", "diff %",
                      "measured forebody", "moderno forebody", "diff %"], peer_rows))
    report.add("""
### What is missing on the Arcas: the fins' drag between Mach 0.95 and 1.5

With and without fins, measured and modern: the measured difference is the
drag the fins bring; the model's is its fin friction, fin wave drag and
their effect on nothing else. The fin wave drag is the larger of the
section's strip value and the fins' area-rule value (below), which carries
most of the fins' drag rise at Mach 0.95 to 1.05. What remains is the cross
term of the transonic area rule between the fins and the afterbody: the
fins' last 39 mm sit on the boattail, where the fins' area adds to the
tail's falling cross-section, and their shocks meet the tail's expansion.
The model's area rule takes the fins' volume as a Sears–Haack body of its
own, a lower bound that leaves this cross term out; no published
closed-form method for it was found (the interference term is zero).
""")
    report.add(table(["Mach", "measured, fins on − off", "moderno, fins on − off",
                      "moderno fin friction", "moderno fin wave drag", "missing"], excess))
    report.add(AREA_RULE_CHOICE)
    report.add("""
### Published alternatives and their effect

Each row changes one choice for the datasets it concerns ("=" unchanged), with
the same comparison as the goals (bands below 0.8 / 0.8 to 1.2 / above 1.2,
the empty ones left out). The main choices were made on the physics and the
sources, before these numbers: see [modern-model.md](modern-model.md).
""")
    report.add(table(["variant"] + names, variant_rows))
    report.add(f"""
### No step without a physical cause

Every modern case swept from Mach 0 to 5 in 10000 steps (0.0005 apart), in
its own air: the largest relative change of the total between neighbouring
steps from Mach 0.05 on, and where. The largest, {100 * worst_sweep:.2f} %, is a smooth
rise, not a jump: the fuzz target and the property test of the model look
for jumps by halving the interval.
""")
    report.add(table(["case", "largest step-to-step change (%)", "at Mach"], sweep_rows))
    report.add("""
### The cells that miss their goal, and what is missing

For each measured cell above its goal: the mean, its largest differences,
and the physics the model lacks there, with the numbers that show it.
""")
    report.add("\n".join(missed))


def missing_physics(report, cells, excess, variant_rows):
    """One list item per measured cell above its goal: the cell, its worst
    points and the missing physics, with numbers from the runs above."""
    air_at = tunnel_air_table()
    variant = {row[0]: dict(zip(list(cells), row[1:])) for row in variant_rows}
    tripped = variant["Arcas fins tripped at the grit (`re_aletas=1.25e5`)"]
    natural = variant["NACA natural transition (`re_corpo=1.6e6 re_aletas=1.6e6`)"]
    at_one = next(r for r in excess if r[0] == "1.0")
    at_12 = next(r for r in excess if r[0] == "1.2")
    at_15 = next(r for r in excess if r[0] == "1.5")
    nozzle = report.modern.point("aerobee_150a_motor_ligado_moderno", "0.5", SEA_LEVEL)
    on_05 = next(float(r["cd_total"]) for r in read_data("aerobee_150a_maker_power_on.csv")
                 if r["mach"] == "0.5")
    arcas_06 = report.modern.point("arcas_curto_moderno", "0.60", air_at(0.6))
    causes = {
        ("Arcas, short, with fins", 0): (
            f"The forebody is low (friction {cd(friction(arcas_06))} at Mach 0.6): the case "
            f"keeps the fins' transition at 5e5, while the tunnel tripped them 12.7 mm behind the "
            f"leading edge (Re 1.25e5); with that transition the cell is "
            f"{tripped['Arcas, short, with fins'].split('/')[0]} % (alternatives). A transition "
            f"input, not a geometry key, so it is shown, not adopted."),
        ("Arcas, short, with fins", 1): (
            f"Fin–afterbody interference: at Mach 1.0 the fins bring {at_one[1]} measured "
            f"(fins on − off) against {at_one[2]} modelled, {at_one[5]} missing; "
            f"{at_12[5]} at Mach 1.2 and {at_15[5]} at Mach 1.5. The fins' area rule takes "
            f"their volume as a Sears–Haack body of its own, a lower bound without the cross "
            f"term between the fins and the boattail they sit on; no published closed-form "
            f"method for that term was found."),
        ("Arcas, long, with fins", 1): (
            f"The same fin–afterbody interference as the short model (same fins and tail; "
            f"{at_one[5]} missing at Mach 1.0 and {at_12[5]} at 1.2 on the short one)."),
        ("NACA RM A53D02", 0): (
            "The model is low at Mach 0.6 and 1.06 on this 6 mm free-flight model: its partly "
            "laminar boundary layer (Re on the length 0.9e6 at Mach 0.6, natural transition "
            "reported near 1.6e6) and a laminar or transitional base, whose lower base pressure "
            "(Chapman, NACA Report 1356) Fleeman's turbulent base law does not know; the true "
            f"fin section is not published. With the natural transition: {natural['NACA RM A53D02']} %."),
        ("NACA RM A53D02", 2): (
            "The same small-model base: the model is 19 to 29 % low from Mach 1.3 to 2.9, where "
            "the base term is about 40 % of its total; no chart of laminar base pressure was "
            "available to take a number from."),
        ("Aerobee 150A, motor on (nozzle excluded)", 0): (
            f"Jet effects on the base: the nozzle-excluded annulus keeps the coasting base "
            f"pressure ({cd(nozzle['cd_base'])} at Mach 0.5), while the model's total there "
            f"exceeds the maker's {on_05:.3f} by {total(nozzle) - on_05:.3f}: the burning motor "
            f"raised the base pressure."),
    }
    lines = []
    for name, points in cells.items():
        for band, ((band_name, inside), goal) in enumerate(zip(BANDS, GOALS)):
            mean = band_mean(points, inside)
            if mean is None or mean <= goal:
                continue
            inside_points = [p for p in points if inside(p[0])]
            cause = causes.get((name, band), "not explained here")
            lines.append(f"- {name}, Mach {band_name}: {mean:.0f} % (goal {goal}; "
                         f"{worst_points(inside_points)}). {cause}")
    return lines


class VariantRunner:
    """A runner that adds --definir values to every run of another."""

    def __init__(self, runner, extra):
        self.runner = runner
        self.extra = extra
        self.cases = runner.cases

    def point(self, case, mach, air, **extra):
        return self.runner.point(case, mach, air, **self.extra, **extra)

    def run(self, definitions):
        return self.runner.run({**definitions, **self.extra})


def report_with_modern_comparisons(report):
    """The report with its comparisons' modern points recomputed by its
    current modern runner (for the variants)."""
    copy = Report(report.arrasto, False, report.modern)
    copy.comparisons = []
    air = SEA_LEVEL
    for case, data, name in (("naca_rm_a53d02_moderno", "naca_rm_a53d02.csv",
                              "NACA RM A53D02: total"),
                             ("aerobee_150a_moderno", "aerobee_150a_maker_power_off.csv",
                              "Aerobee 150A, coasting: total"),
                             ("aerobee_150a_motor_ligado_moderno",
                              "aerobee_150a_maker_power_on.csv",
                              "Aerobee 150A, motor on: total less base")):
        points = []
        for r in read_data(data):
            ref = float(r["cd_total"])
            points.append((float(r["mach"]),
                           difference(total(report.modern.point(case, r["mach"], air)), ref)))
        copy.comparisons.append(Comparison(name, "", [], points))
    return copy


def build_report(arrasto, with_plots):
    """The text of docs/validation.md and the plots it shows."""
    report = Report(arrasto, with_plots)
    for section in (arcas_section, naca_section, aerobee_section, mil_section, modern_section):
        section(report)
    head = f"""
# Validation against published drag data

How close are arrasto's drag coefficients to measured drag? This report
compares them with the published data of four rockets: the Arcas wind-tunnel
model, a NACA free-flight model, the Aerobee 150A and the sample rocket of
MIL-HDBK-762, with two peer tools' estimates beside them. It measures the
program as it is, with both of its drag models: the classic model (the
default) and the modern model (`--modelo moderno`, section 5). No
coefficient of either is tuned to the data.

Everything here is written by `python3 scripts/validate.py` from the case
files in [validation/](validation/) and the data in
[validation/data/](validation/data/); do not edit it by hand. The test
command runs `python3 scripts/validate.py --check`, which fails when a
number here no longer matches what the program computes.

How the numbers are made:

- Every data point is a run of its own, at exactly the point's Mach number:
  the case file with `--definir mach_max=M --definir passos=1`. Its air is the
  tunnel's static temperature and pressure for the Arcas, the standard
  atmosphere at the point's altitude for MIL-HDBK-762, and sea level
  (15 °C, 101.325 kPa) elsewhere.
- The transition Reynolds numbers are the usual 5e5 for body and fins unless
  a column says otherwise.
- The classic model's totals include the margin of about 5 % that it puts on
  the sum of its terms; columns of single terms show them before it. The
  modern model's total is the plain sum of its terms.
- The modern model runs the case files that end in `_moderno`: the same
  rockets described with the optional keys after the 32 values (section 5).
- diff % = 100 × (arrasto − reference) / reference. All coefficients are
  referred to the body's largest cross-section.

## Summary

Mean absolute difference, in per cent, between arrasto and each reference in
three bands of Mach number (0.8 and 1.2 belong to the middle band). The
wind-tunnel, free-flight and maker's rows are measurements; the handbook
calculation and the peer tool are estimates. Each row's main case: fin
profile 0, transition at 5e5, and for the Arcas the base of the lip; for the
modern model, its `_moderno` case. The Arcas totals below Mach 0.95 are
understated by the tunnel's sting, so the forebody row is the fair
comparison there; section 5 compares the modern model with its goals that
way on all three Arcas datasets.
"""
    text = reflow(head.strip("\n") + "\n\n" + summary(report) + "\n\n"
                  + "\n\n".join(report.parts) + "\n\n" + limits(report).strip("\n")) + "\n"
    return text, readme_section(report), report.plots


def band_ranges(comparisons):
    """Per Mach band, the smallest and largest mean absolute difference over
    the measured references (not the estimates)."""
    measured = [c for c in comparisons if c.kind in MEASURED]
    ranges = []
    for _, inside in BANDS:
        means = [mean for c in measured
                 if (mean := c.band_mean(inside)) is not None]
        ranges.append(f"{min(means):.0f} to {max(means):.0f} %")
    return ranges


def limits(report):
    """The section for users: where the numbers hold and what the model
    leaves out, with numbers taken from the comparisons above."""
    f = report.facts
    naca = f["naca_first"]
    low, middle, high = band_ranges(report.comparisons)
    return f"""
## Known limits of the classic model

What the comparisons above mean for anyone using the classic model's
numbers (the default; section 5 and [modern-model.md](modern-model.md) give
the modern model's).

**Where the numbers hold.** Below Mach 1.2, as a rough guide only: against
the measurements the mean difference is {low} below Mach 0.8 and
{middle} from Mach 0.8 to 1.2 (where the curve crosses the data, which
helps the mean). Above Mach 1.2 it is {high}: do not use the numbers
there. The closest agreement is for the small NACA model, whose fins are
thin and short, below Mach 0.8.

**Below Mach 0.8** arrasto's drag is too high for every rocket here, and one
term causes most of it: the fins' pressure drag with profile 0, which takes
the leading edge as a blunt face and the trailing edge as a full base. On the
Arcas it is {f['arcas_fin_pressure']} at Mach 0.6, where the tunnel measured
a forebody drag of {f['arcas_forebody']} in all (arrasto: {f['arcas_model_forebody']}); on the Aerobee
it is {f['aerobee_fin_pressure']} at Mach 0.5, against {f['aerobee_on']} for the whole rocket
with the motor on. For thin fins with a sharp or bevelled leading edge,
profile 1 comes much closer below Mach 0.8 (the Arcas forebody, Aerobee and
MIL-HDBK-762 tables). A small, slender model with thin fins, the NACA one,
comes close with either profile.

**From Mach 0.8 to 1.2** the program has no transonic drag rise: its curve
climbs smoothly while measured drag jumps near Mach 1, so it is too high at
Mach 0.8 and too low around Mach 1 (Arcas forebody, Arcas without fins).

**Above Mach 1.2** measured drag falls as the Mach number grows; arrasto's
rises: by Mach 2 it is more than twice the measured value, and the gap
keeps growing. Three terms grow without bound:

- the base drag: the base suction grows with the square of the Mach number.
  From about Mach 1.7 it is more than a perfect vacuum behind the base could
  give (on the MIL-HDBK-762 rocket, {f['mil_base_20']} at Mach 2, where a vacuum gives
  0.357). The handbook's base term falls from {f['mil_base_11'][0]} at Mach 1.1 to {f['mil_base_32'][0]} at
  Mach 3.2; arrasto's rises from {f['mil_base_11'][1]} to {f['mil_base_32'][1]};
- the fins' pressure drag with profile 0: its blunt-face coefficient grows
  with the fourth power of the Mach number and passes the stagnation
  pressure, the most a face can feel, at about Mach 1.65 (on the Arcas,
  {f['arcas_fin_pressure_463']} at Mach 4.63, where the whole rocket measured {f['arcas_463']});
- the friction, the other way: it carries a factor 1 − 0.09 × Mach², which
  turns it negative above Mach 3.33 (the Arcas body friction is
  {f['arcas_friction_396']} at Mach 3.96).

**What the model leaves out or gets wrong**, part by part:

- *Noses other than the cone have no wave drag.* An ogive, ellipsoid or
  paraboloid nose gets no pressure drag at any Mach number; the handbook
  gives the MIL-HDBK-762 ogive {f['mil_nose']} at Mach 1.2.
- *The conical nose's pressure formula above Mach 1* grows as a power of the
  Mach number, a higher power the slenderer the cone: a cone as long as the
  Arcas nose gets {f['cone_12']} at Mach 1.2 and {f['cone_15']} at Mach 1.5. Do not use
  nose shape 3 above Mach 1.
- *Diameter steps are taken the wrong way round.* A nose narrower than the
  body leaves a shoulder facing the flow; the program gives it the base
  suction coefficient (0.12 at low speed) where a face into the flow should
  get the blunt-face one (about 0.9). A nose wider than the body leaves a
  step down, which feels base suction; the program gives it the blunt-face
  coefficient. For the M section the right choice depends on whether it sits
  in front of the body or behind it, which the case file does not say: the
  program takes a wider M section as a face into the flow and a narrower one
  as a step down.
- *The M section's wetted area* is taken as diameter × length, without the
  factor π: its friction is about a third of what it should be.
- *The fins' laminar friction* is taken at the transition Reynolds number and
  counted over the whole fin, whatever share of the chord is laminar. The
  lower the fin transition Reynolds number, the higher the fin friction: on
  the Arcas at Mach 0.6, {' at 5e5, '.join(f['arcas_fin_friction'][:2])} at 1.25e5 and
  {f['arcas_fin_friction'][2]} at 1e4. Do not lower it below the usual 5e5 to describe a
  rough or tripped fin.
- *The laminar area can exceed the body's wetted area.* At the lowest Mach
  numbers of a sweep, or with a high transition Reynolds number, the
  transition point lies behind the end of the body; the laminar area still
  grows with it, and so does the laminar friction, past what a fully laminar
  body would have.
- *The body's turbulent floor.* When the whole body is laminar (small
  models, low speeds, high transition Reynolds numbers) its turbulent part
  is zero and the program puts 0.0148 in its place, several times what a
  turbulent layer would give. With the NACA model's reported transition at
  1.6e6, the total at Mach {naca[0]} is {naca[7]} against {naca[2]} measured
  ({naca[3]} with the usual 5e5); even with 5e5 it jumps from {f['naca_035']} at
  Mach 0.35 to {f['naca_03']} at Mach 0.3.
- *Fin profile 1* holds below Mach 1 only: its fin pressure rises steeply
  from about Mach 0.8, is infinite at Mach 1 and not a number above.
- *Shapes the case file cannot describe* (boattails, tabulated noses, fin
  position, sharp leading edges) must be approximated, as in the sections
  above; a boattail's base is best given through the excluded base area.
"""


def readme_section(report):
    """The body of the README's section "How accurate is it?"."""
    low, middle, high = band_ranges(report.comparisons)
    return fill(f"""
arrasto's drag curves have been compared with the published drag of four
rockets: the Arcas wind-tunnel model, a NACA free-flight model, the Aerobee
150A and the sample rocket of MIL-HDBK-762. The mean difference from each
set of measurements is {low} below Mach 0.8, {middle} from Mach 0.8
to 1.2, and {high} above Mach 1.2 with the classic model (the default). Below
Mach 0.8 it gives too much drag,
mostly through the fins' pressure term of fin profile 0 (a blunt leading
edge); for thin fins profile 1 comes closer there. Above Mach 1.2 its base
and fin terms grow without bound: do not use those numbers.
[docs/validation.md](docs/validation.md) has the tables, the plots, the case
files and the known limits of the model; `python3 scripts/validate.py`
regenerates it. The modern model (`--modelo moderno`, with the optional
keys that describe fin sections, boattails and nose shapes) differs from
the measurements by {report.facts['modern_mean']} % on average over every
measured dataset and Mach band (largest band {report.facts['modern_largest']} %,
{report.facts['modern_largest_cell']}):
[docs/modern-model.md](docs/modern-model.md).
""")


def fill(paragraph, indent=""):
    """One paragraph wrapped at 76 columns; `indent` leads the lines after
    the first (the hanging indent of a list item)."""
    return textwrap.fill(" ".join(paragraph.split()), width=76, subsequent_indent=indent,
                         break_long_words=False, break_on_hyphens=False)


def reflow(text):
    """Text blocks wrapped again after numbers were put into them; tables,
    headings and pictures are left as they are."""
    blocks = []
    for block in text.split("\n\n"):
        if block.startswith(("|", "#", "![")):
            blocks.append(block)
        elif block.startswith("- "):
            items = ("\n" + block).split("\n- ")[1:]
            blocks.append("\n".join(fill("- " + item, "  ") for item in items))
        else:
            blocks.append(fill(block))
    return "\n\n".join(blocks)


def readme_with_section(readme, body):
    """The README text with the body of its accuracy section replaced."""
    start = readme.find(README_HEADING)
    if start < 0:
        raise ValidationError(f"README.md sem a secao {README_HEADING.strip()!r}")
    start += len(README_HEADING)
    end = readme.find("\n## ", start)
    end = len(readme) if end < 0 else end + 1
    return readme[:start] + "\n" + body.strip("\n") + "\n\n" + readme[end:]


# ---------------------------------------------------------------- plots

def gnuplot_terminal():
    """pngcairo where gnuplot has it, else the plain png terminal."""
    for terminal in ("pngcairo", "png"):
        probe = subprocess.run(["gnuplot", "-e", f"set terminal {terminal}"],
                               capture_output=True)
        if probe.returncode == 0 and not probe.stderr.strip():
            return terminal
    raise ValidationError("gnuplot nao tem terminal png")


def gnuplot_text(text):
    return "'" + text.replace("'", "''") + "'"


def draw(plots, directory):
    if shutil.which("gnuplot") is None:
        raise ValidationError("gnuplot nao encontrado: instale com scripts/install-deps.sh main")
    terminal = gnuplot_terminal()
    with tempfile.TemporaryDirectory(prefix="arrasto-graficos-") as work:
        for plot in plots:
            lines = [f"set terminal {terminal} size 960,600 noenhanced",
                     f"set output {gnuplot_text(str(directory / plot.file))}",
                     f"set title {gnuplot_text(plot.title)}",
                     "set xlabel 'Mach'", "set ylabel 'drag coefficient'",
                     "set grid", f"set key {plot.key}",
                     f"set yrange {plot.y_range}",
                     "set logscale y" if plot.log_y else "unset logscale y"]
            items = []
            for n, curve in enumerate(plot.curves):
                rows = [(m, v, *(curve.errors[i] if curve.errors else ()))
                        for i, (m, v) in enumerate(curve.points)
                        if math.isfinite(v) and (v > 0 or not plot.log_y)]
                if not rows:
                    continue
                data = Path(work) / f"{plot.file}.{n}.dat"
                data.write_text("".join(" ".join(repr(x) for x in r) + "\n" for r in rows))
                columns = "1:2:3:4" if curve.errors else "1:2"
                style = curve.style if curve.style != "lines" else "lines lw 2"
                items.append(f"{gnuplot_text(str(data))} using {columns} with {style} "
                             f"title {gnuplot_text(curve.title)}")
            lines.append("plot " + ", \\\n     ".join(items))
            script = Path(work) / f"{plot.file}.gnu"
            script.write_text("\n".join(lines) + "\n")
            done = subprocess.run(["gnuplot", str(script)], capture_output=True)
            if done.returncode != 0:
                raise ValidationError(f"gnuplot falhou em {plot.file}:\n"
                                      + done.stderr.decode("latin-1"))


# ---------------------------------------------------------------- main

def main(argv=None):
    parser = argparse.ArgumentParser(
        description="Compara as curvas do arrasto com dados de arrasto publicados e "
                    "escreve docs/validation.md e docs/validation/*.png.")
    parser.add_argument("--arrasto", metavar="PROGRAMA",
                        help="o programa (padrao: $ARRASTO, senao build/release/arrasto)")
    parser.add_argument("--check", action="store_true",
                        help="so confere: falha (status 1, com as diferencas) quando o "
                             "relatorio gravado nao confere com o programa; sem graficos")
    parser.add_argument("--report", metavar="ARQUIVO", type=Path, default=REPORT,
                        help="o relatorio (padrao: docs/validation.md)")
    args = parser.parse_args(argv)
    program = Path(args.arrasto or os.environ.get("ARRASTO") or DEFAULT_PROGRAM)
    if not program.is_file():
        print(f"validate.py: programa nao encontrado: {program} (construa com "
              "cmake --preset release && cmake --build --preset release)", file=sys.stderr)
        return 3
    committed = None
    if args.check:
        try:
            committed = args.report.read_text(encoding="utf-8")
        except OSError as e:
            print(f"validate.py: {args.report}: {e.strerror}", file=sys.stderr)
            return 1
    arrasto = Arrasto(program)
    try:
        text, accuracy, plots = build_report(arrasto, with_plots=not args.check)
        readme = README.read_text(encoding="utf-8")
        new_readme = readme_with_section(readme, accuracy)
        if args.check:
            status = check(text, args.report, committed)
            status = check(new_readme, README, readme) or status
            if status == 0:
                print(f"{args.report} e {README.name} conferem com o programa "
                      f"({arrasto.calls} execucoes)")
            return status
        args.report.write_text(text, encoding="utf-8", newline="\n")
        if new_readme != readme:
            README.write_text(new_readme, encoding="utf-8", newline="\n")
        draw(plots, CASE_DIR)
    except ValidationError as e:
        print(f"validate.py: {e}", file=sys.stderr)
        return 3
    print(f"{args.report} e {len(plots)} graficos escritos ({arrasto.calls} execucoes do programa)")
    return 0


def check(text, path, committed):
    """0 when `committed`, the text of the file at `path`, is `text`; else 1,
    with a diff on standard output."""
    if committed == text:
        return 0
    sys.stdout.writelines(difflib.unified_diff(
        committed.splitlines(keepends=True), text.splitlines(keepends=True),
        f"{path} (gravado)", f"{path} (calculado agora)"))
    print(f"validate.py: {path} nao confere com o programa; "
          "gere de novo com python3 scripts/validate.py", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
