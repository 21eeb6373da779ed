"""Tests of the validation report's generator and its entry,
scripts/validate.py. The program is taken from $ARRASTO (CTest sets it),
else build/release/arrasto. From the top of the source tree:

    ARRASTO=build/release/arrasto python3 -m unittest validation.tests.test_validate
"""

import contextlib
import io
import math
import os
import re
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from validation import ValidationError
from validation.air import Air, standard_atmosphere, tunnel_air_table
from validation.cli import main
from validation.cells import cell_text, mean_of_cells, per_point_mean, spread
from validation.comparisons import Comparison, difference
from validation.paths import DEFAULT_PROGRAM, REPORT, ROOT, UNCERTAINTY_INC

SCRIPT = ROOT / "scripts" / "validate.py"
PROGRAM = os.environ.get("ARRASTO") or str(DEFAULT_PROGRAM)


def run_script(*args):
    return subprocess.run([sys.executable, str(SCRIPT), "--arrasto", PROGRAM, *args],
                          capture_output=True, text=True)


class CheckTest(unittest.TestCase):
    """--check against a copy of the committed report with one number changed
    by hand, as someone might edit it."""

    def test_a_number_edited_by_hand_fails_the_check_with_a_diff(self):
        report = REPORT.read_text(encoding="utf-8")
        # The first arrasto value of the first table of the Arcas totals.
        table = report.index("### Total drag, short model with fins")
        row = re.search(r"^\| 0\.6 \|.*$", report[table:], re.M)
        cells = row.group(0).split(" | ")
        cells[4] = f"{float(cells[4]) + 0.001:.3f}"
        edited_row = " | ".join(cells)
        start = table + row.start()
        edited = report[:start] + edited_row + report[table + row.end():]
        self.assertNotEqual(edited, report)

        done = self.check_edited("--report", "validation.md", edited, edited_row, row.group(0))
        self.assertIn("nao confere", done.stderr)

    def check_edited(self, option, name, edited, edited_line, true_line):
        """--check with `option` naming a copy holding `edited`: it fails, and
        its diff takes `edited_line` back to `true_line`."""
        with tempfile.TemporaryDirectory() as work:
            path = Path(work) / name
            path.write_text(edited, encoding="utf-8")
            done = run_script("--check", option, str(path))
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn("-" + edited_line + "\n", done.stdout)
        self.assertIn("+" + true_line + "\n", done.stdout)
        return done

    def test_a_drag_factor_edited_by_hand_fails_the_check(self):
        inc = UNCERTAINTY_INC.read_text(encoding="utf-8")
        figures = re.search(r"^\{(.*)\}$", inc, re.M)
        first, rest = figures.group(1).split(", ", 1)
        edited_line = "{" + f"{float(first) + 0.1:.1f}, {rest}" + "}"
        edited = inc[:figures.start()] + edited_line + inc[figures.end():]
        self.check_edited("--fator", "drag_uncertainty.inc", edited, edited_line,
                          figures.group(0))

    def test_a_missing_report_fails_the_check(self):
        with tempfile.TemporaryDirectory() as work:
            done = run_script("--check", "--report", str(Path(work) / "nenhum.md"))
        self.assertEqual(done.returncode, 1)


class ProgramFailureTest(unittest.TestCase):
    def test_missing_program_is_named(self):
        done = subprocess.run([sys.executable, str(SCRIPT), "--check", "--arrasto",
                               "/nao/existe/arrasto"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 3)
        self.assertIn("/nao/existe/arrasto", done.stderr)

    def test_a_failing_program_stops_the_report_with_its_message(self):
        with tempfile.TemporaryDirectory() as work:
            fake = Path(work) / "arrasto"
            fake.write_text("#!/bin/sh\necho 'arrasto: caso recusado' >&2\nexit 3\n")
            fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
            out = io.StringIO()
            with contextlib.redirect_stderr(out):
                status = main(["--check", "--arrasto", str(fake)])
        self.assertEqual(status, 3)
        self.assertIn("arrasto: caso recusado", out.getvalue())
        self.assertIn("terminou com 3", out.getvalue())


class AirTest(unittest.TestCase):
    def test_standard_atmosphere(self):
        cases = [  # altitude (m), temperature (degC), pressure (kPa)
            (0, 15.0, 101.325),
            (1000, 8.5, 89.875),
            (11000, -56.5, 22.632),
        ]
        for altitude, temperature, pressure in cases:
            with self.subTest(altitude=altitude):
                air = standard_atmosphere(altitude)
                self.assertEqual(air.temperature_c, temperature)
                self.assertAlmostEqual(air.pressure_kpa, pressure, delta=0.0015)

    def test_tunnel_air_given_and_interpolated(self):
        air_at = tunnel_air_table()
        self.assertEqual(air_at(0.6), Air(27.2, 75.211))
        self.assertEqual(air_at(3.96), Air(-188.0, 1.921))
        # 0.85 is blank in the data: halfway between 0.8 and 0.9.
        self.assertEqual(air_at(0.85), Air(8.2, 49.058))
        with self.assertRaises(ValidationError):
            air_at(5.0)


class SummaryTest(unittest.TestCase):
    def test_band_edges_and_points_without_a_value(self):
        comparison = Comparison("x", "y", [
            (0.79, 10.0), (0.8, -20.0), (1.2, 40.0), (1.21, -5.0), (2.0, None)])
        self.assertEqual(comparison.band_means(), ["10", "30", "5"])

    def test_difference_of_a_value_that_is_not_finite_is_left_out(self):
        self.assertIsNone(difference(math.inf, 0.3))
        self.assertIsNone(difference(math.nan, 0.3))
        self.assertIsNone(difference(0.3, None))
        self.assertAlmostEqual(difference(0.33, 0.3), 10.0)



class MeansTest(unittest.TestCase):
    """A one-point cell weighs as much as a four-point one in the mean of
    cells, and a quarter as much in the per-point mean."""

    CELLS = {"small": [(0.5, 40.0)],
             "large": [(0.6, 10.0), (0.7, -10.0), (0.75, 10.0), (0.79, -10.0),
                       (1.5, None)]}

    def test_mean_of_cells_and_per_point_mean_differ_by_weight(self):
        self.assertAlmostEqual(mean_of_cells(self.CELLS), 25.0)  # (40 + 10) / 2
        self.assertAlmostEqual(per_point_mean(self.CELLS), 16.0)  # (40 + 4 x 10) / 5

    def test_a_band_keeps_only_its_own_cells_and_points(self):
        cells = {**self.CELLS, "fast": [(0.9, 30.0), (1.2, -10.0)]}
        middle = lambda m: 0.8 <= m <= 1.2
        self.assertAlmostEqual(mean_of_cells(cells, middle), 20.0)
        self.assertAlmostEqual(per_point_mean(cells, middle), 20.0)
        self.assertIsNone(per_point_mean(cells, lambda m: m > 1.2))  # only a point without a value

    def test_cell_text_gives_the_points_it_counted(self):
        self.assertEqual(cell_text(self.CELLS["large"], lambda m: m < 0.8), "10 (4)")
        self.assertEqual(cell_text(self.CELLS["large"], lambda m: m > 1.2), "-")


class SpreadTest(unittest.TestCase):
    """The drag factor's figures: the signed differences of a band, across
    datasets, with the sample standard deviation."""

    def test_mean_and_sample_deviation_of_signed_differences(self):
        cells = {"Arcas, short, with fins": [(0.6, 10.0), (0.7, -10.0), (1.5, 99.0)],
                 "Arcas, long, with fins": [(0.6, 30.0), (0.8, 5.0)],
                 "NACA RM A53D02": [(0.5, 10.0), (0.7, None)]}
        mean, sd, points, rockets = spread(cells, lambda m: m < 0.8)
        self.assertAlmostEqual(mean, 10.0)  # signed: -10 does not count as +10
        # deviations 0, -20, 20, 0 over n - 1 = 3
        self.assertAlmostEqual(sd, math.sqrt(800 / 3))
        self.assertEqual((points, rockets), (4, 2))  # two Arcas datasets, one rocket

    def test_a_band_with_one_point_or_none(self):
        cells = {"NACA RM A53D02": [(2.0, -7.0), (0.9, None)]}
        self.assertEqual(spread(cells, lambda m: m > 1.2), (-7.0, None, 1, 1))
        self.assertEqual(spread(cells, lambda m: m < 1.2), (None, None, 0, 0))


if __name__ == "__main__":
    unittest.main()
