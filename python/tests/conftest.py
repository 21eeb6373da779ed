"""Shared paths and helpers of the module's tests."""
import pathlib

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
GOLDEN = ROOT / "tests" / "e2e" / "golden"
GOLDEN_RUNS = sorted(p.name for p in GOLDEN.iterdir() if p.is_dir())
EXAMPLE_CASES = ROOT / "exemplo" / "Entrada"


def golden_case(run):
    return GOLDEN / run / "Entrada" / "caso.txt"


@pytest.fixture
def write_case(tmp_path):
    """Writes a case file from lines of text (CR LF ends, Windows-1252)."""
    def write(lines, name="caso.txt"):
        path = tmp_path / name
        path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp1252"))
        return path
    return write


@pytest.fixture
def cone_lines():
    """The lines of the golden conical-nose case, to change one at a time."""
    return golden_case("cone-mm").read_bytes().decode("cp1252").split("\r\n")[:32]
