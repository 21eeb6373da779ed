"""Every golden run computed in-process: the same doubles the program writes.

The digits are compared as the program writes them (its own writer,
arrasto.format_real), byte for byte with the expected files.
"""
import pytest

import arrasto
from conftest import GOLDEN, GOLDEN_RUNS, golden_case

CRLF = b"\r\n"


def saida(run):
    """The expected curve file, trajectory file and report of a run."""
    files = sorted((GOLDEN / run / "esperado" / "Saida").iterdir())
    trajectory = [f for f in files if f.name.startswith("Curva_trajet")]
    curve = [f for f in files if f.name.startswith("Curva_") and f not in trajectory]
    report = [f for f in files if not f.name.startswith("Curva_")]
    assert len(trajectory) == len(curve) == len(report) == 1
    return curve[0].read_bytes(), trajectory[0].read_bytes(), report[0].read_bytes()


def fields(*values):
    return "".join(arrasto.format_real(v) for v in values).encode("ascii")


@pytest.fixture(params=GOLDEN_RUNS)
def run(request):
    return request.param, arrasto.compute(arrasto.read_case(golden_case(request.param)))


def test_curve_and_trajectory_records(run):
    name, result = run
    curve, trajectory, _ = saida(name)
    curve_records = curve.split(CRLF)[1:-1]  # after the header
    trajectory_records = trajectory.split(CRLF)[:-1]
    assert curve_records == [fields(m, v, cd) for m, v, cd in
                             zip(result.mach, result.speed_kmh, result.cd_total)]
    assert trajectory_records == [fields(v, cd) for v, cd in
                                  zip(result.speed_kmh, result.cd_total)]


def test_pressure_terms_on_the_console(run):
    # Every step shows its four pressure terms: three on one line, one after.
    name, result = run
    console = (GOLDEN / name / "esperado" / "console.txt").read_bytes()
    c = result.components
    expected = b"".join(
        fields(fins, nose, v1) + CRLF + fields(v2) + CRLF
        for fins, nose, v1, v2 in zip(c["cd_pressao_aletas"], c["cd_pressao_nariz"],
                                      c["cd_pressao_v1"], c["cd_pressao_v2"]))
    assert console == expected


def report_value(report, label):
    prefix = b" " + label.encode("cp1252")
    (record,) = [r for r in report.split(CRLF) if r.startswith(prefix)]
    return record[len(prefix):]


def last(values):
    return values[-1] if len(values) else float("nan")


def test_report_of_the_last_step(run):
    # The report shows the last step's sums, its total and the mean.
    name, result = run
    _, _, report = saida(name)
    c = {column: last(values) for column, values in result.components.items()}
    expected = {
        "Coeficiente de arrasto de atrito:":
            (c["cd_atrito_corpo"] + c["cd_atrito_aletas"]) + c["cd_atrito_m"],
        "Coeficiente de arrasto de base:": c["cd_base"],
        "Coeficiente de arrasto do tubo-guia:": c["cd_tubo_guia"] + c["cd_estopim"],
        "Coeficiente de arrasto de interferência:": c["cd_interferencia"],
        "COEFICIENTE DE ARRASTO TOTAL:": last(result.cd_total),
        "COEFICIENTE DE ARRASTO MÉDIO:": result.cd_mean,
    }
    for label, value in expected.items():
        assert report_value(report, label) == fields(value), label
