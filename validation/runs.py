"""Running the program: batch runs of the case files of docs/validation/,
kept per set of --definir values, and the Componentes_N.csv they write."""

import csv
import subprocess
import tempfile
from pathlib import Path

from . import ValidationError
from .air import tunnel_air_table
from .paths import CASE_DIR

# The batch's status when every case ran but a total is not a finite number.
NON_FINITE_RESULT_STATUS = 4


def case_name(path):
    """The first value of a case file: the name its result files carry."""
    with open(path, encoding="latin-1") as f:
        return f.readline().split()[0]


def read_components(path):
    """Componentes_N.csv: one dictionary of floats per Mach step."""
    with open(path, newline="", encoding="ascii") as f:
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]


def mach_text(m):
    """A Mach number as the program is given it."""
    return f"{float(m):g}"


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


class VariantRunner:
    """A runner that adds --definir values to every run of another."""

    def __init__(self, runner, extra):
        self.runner = runner
        self.extra = extra
        self.cases = runner.cases

    def point(self, case, mach, air, **extra):
        # The variant's own values win over those the caller passes.
        return self.runner.point(case, mach, air, **{**extra, **self.extra})

    def run(self, definitions):
        return self.runner.run({**definitions, **self.extra})


class TunnelRuns:
    """The Arcas cases run at a data point's Mach number (text, as in the
    data) in the tunnel's air there, by the classic or the modern model."""

    def __init__(self, report):
        self.classic = report.arrasto
        self.modern = report.modern
        self.air_at = tunnel_air_table()

    def at(self, case, mach, **extra):
        return self.classic.point(case, mach, self.air_at(float(mach)), **extra)

    def modern_at(self, case, mach, **extra):
        return self.modern.point(case, mach, self.air_at(float(mach)), **extra)
