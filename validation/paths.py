"""Where the report's inputs and outputs are, and the program it runs unless
told otherwise."""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CASE_DIR = ROOT / "docs" / "validation"
DATA_DIR = CASE_DIR / "data"
REPORT = ROOT / "docs" / "validation.md"
README = ROOT / "README.md"
# The drag factor's figures as the program includes them.
UNCERTAINTY_INC = ROOT / "sweep" / "drag_uncertainty.inc"
DEFAULT_PROGRAM = ROOT / "build" / "release" / "arrasto"
