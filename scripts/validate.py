#!/usr/bin/env python3
"""Compares arrasto's drag curves with published drag data.

Runs the program in batch mode on the case files of docs/validation/ and
writes docs/validation.md (tables) and docs/validation/*.png (gnuplot plots).

    python3 scripts/validate.py [--arrasto PATH]
    python3 scripts/validate.py --check [--arrasto PATH] [--report PATH]

It also keeps the README's section "How accurate is it?" and the drag
factor's figures the program includes (sweep/drag_uncertainty.inc) up to
date. --check builds them in memory, without the plots, and fails (exit
status 1, with a diff) when any differs from the committed text; 3 means the report could
not be built (the program or gnuplot failed). The program is
build/release/arrasto unless --arrasto or the ARRASTO environment variable
names another. Python 3 standard library only; the plots need gnuplot.
The work is done by the package validation/ at the top of the repository.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from validation.cli import main  # noqa: E402  (needs the repository root on sys.path)

if __name__ == "__main__":
    sys.exit(main())
