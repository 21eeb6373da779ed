"""The report's plots: curves drawn with gnuplot into docs/validation/*.png."""

import math
import shutil
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

from . import ValidationError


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


def plot_grid(start, stop, step, extra=()):
    """Mach numbers from start to stop in steps of `step`, with `extra` ones."""
    count = int(round((stop - start) / step))
    return sorted({round(start + i * step, 6) for i in range(count + 1)} | set(extra))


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
