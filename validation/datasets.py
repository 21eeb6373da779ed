"""The published drag data: the CSV files of docs/validation/data/."""

import csv

from .paths import DATA_DIR


def read_data(name):
    """Rows of a reference CSV file as dictionaries of text."""
    with open(DATA_DIR / name, newline="", encoding="ascii") as f:
        return list(csv.DictReader(f))


def number(text):
    """A CSV field as a float, None when blank."""
    return float(text) if text.strip() else None


def column_by_mach(name, column):
    """One column of a reference CSV file as {Mach number: value}."""
    return {float(r["mach"]): float(r[column]) for r in read_data(name)}


def measured_range(row):
    """A row's measured range, where the transcriptions differ: (lowest,
    highest, middle)."""
    lo, hi = float(row["ca_total_min"]), float(row["ca_total_max"])
    return lo, hi, (lo + hi) / 2
