"""examples/estudo_aletas.py runs and reports the CD the module computes."""
import os
import subprocess
import sys

import numpy as np

import arrasto
from conftest import EXAMPLE_CASES, ROOT

EXAMPLE = ROOT / "examples" / "estudo_aletas.py"


def run_example(*args):
    return subprocess.run([sys.executable, str(EXAMPLE), *args], capture_output=True,
                          text=True, env=dict(os.environ), check=False)


def test_fin_span_study_of_the_example_case(tmp_path):
    # Spans 45, 55 and 65 mm; 55 is the example rocket's own, whose curve
    # ends at Mach 0.8.
    png = tmp_path / "estudo.png"
    run = run_example("--de", "45", "--ate", "65", "--casos", "3", "--png", str(png))
    assert run.returncode == 0, run.stderr
    own = arrasto.compute(arrasto.read_case(EXAMPLE_CASES / "foguete_mm.txt"))
    assert own.mach[-1] == 0.8
    if "Grafico salvo" in run.stdout:
        assert png.stat().st_size > 0
    else:
        rows = [line.split() for line in run.stdout.splitlines()[2:]]
        assert [float(span) for span, _ in rows] == [45.0, 55.0, 65.0]
        cds = [float(cd) for _, cd in rows]
        assert cds[1] == float(f"{own.cd_total[-1]:.6f}")
        assert cds[0] < cds[1] < cds[2]  # more fin, more drag


def test_spans_are_millimetres_for_a_case_in_inches(tmp_path):
    # The inch example's own span, given in millimetres, gives its own curve.
    inches = arrasto.read_case(EXAMPLE_CASES / "foguete_polegadas.txt")
    assert inches.length_unit == 3
    span_mm = inches.fin_span * 25.4
    run = run_example(str(EXAMPLE_CASES / "foguete_polegadas.txt"), "--de", str(span_mm),
                      "--ate", str(span_mm), "--casos", "1", "--png", str(tmp_path / "p.png"))
    assert run.returncode == 0, run.stderr
    if "Grafico salvo" not in run.stdout:
        _, cd = run.stdout.splitlines()[2].split()
        own = arrasto.compute(inches)
        assert float(cd) == float(f"{np.interp(0.8, own.mach, own.cd_total):.6f}")


def test_case_that_does_not_reach_mach_0_8(tmp_path):
    lines = (EXAMPLE_CASES / "foguete_mm.txt").read_bytes().split(b"\n")
    lines[6] = b"0.5 Mach maximo"
    case = tmp_path / "caso.txt"
    case.write_bytes(b"\n".join(lines))
    run = run_example(str(case))
    assert run.returncode == 1 and "Mach 0.8" in run.stderr


def test_malformed_case_exits_with_its_status(tmp_path):
    case = tmp_path / "caso.txt"
    case.write_bytes(b"Nome\r\nabc\r\n")
    run = run_example(str(case))
    assert run.returncode == 59 and "linha 2" in run.stderr
