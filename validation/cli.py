"""python3 scripts/validate.py: writes the report, its plots and the drag
factor's figures for the program (sweep/drag_uncertainty.inc), or with
--check compares the committed report, README and figures with the program."""

import argparse
import difflib
import os
import sys
from pathlib import Path

from . import ValidationError
from .paths import CASE_DIR, DEFAULT_PROGRAM, README, REPORT, UNCERTAINTY_INC
from .plots import draw
from .readme import readme_with_section
from .report import build_report
from .runs import Arrasto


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
    parser.add_argument("--fator", metavar="ARQUIVO", type=Path, default=UNCERTAINTY_INC,
                        help="o desvio padrao do fator de arrasto que o programa inclui "
                             "(padrao: sweep/drag_uncertainty.inc)")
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
        text, accuracy, plots, inc = build_report(arrasto, with_plots=not args.check)
        readme = README.read_text(encoding="utf-8")
        new_readme = readme_with_section(readme, accuracy)
        if args.check:
            status = check(text, args.report, committed)
            status = check(new_readme, README, readme) or status
            status = check(inc, args.fator, read_or_empty(args.fator)) or status
            if status == 0:
                print(f"{args.report}, {README.name} e {args.fator.name} conferem com o "
                      f"programa ({arrasto.calls} execucoes)")
            return status
        args.report.write_text(text, encoding="utf-8", newline="\n")
        if new_readme != readme:
            README.write_text(new_readme, encoding="utf-8", newline="\n")
        if read_or_empty(args.fator) != inc:
            args.fator.write_text(inc, encoding="ascii", newline="\n")
        draw(plots, CASE_DIR)
    except ValidationError as e:
        print(f"validate.py: {e}", file=sys.stderr)
        return 3
    print(f"{args.report} e {len(plots)} graficos escritos ({arrasto.calls} execucoes do programa)")
    return 0


def read_or_empty(path):
    """A generated file's text, "" when it is missing."""
    try:
        return path.read_text(encoding="utf-8")
    except FileNotFoundError:
        return ""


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
