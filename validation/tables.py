"""The report's tables: Markdown table text and the formats of its numbers."""

import math


def cd(x):
    if x is None:
        return ""
    if not math.isfinite(x):
        return "inf" if x > 0 else ("-inf" if x < 0 else "nan")
    return f"{x:.3f}"


def cd4(x):
    return f"{x:.4f}" if x is not None and math.isfinite(x) else cd(x)


def pct(x):
    return "" if x is None else f"{x:+.0f}"


def shown(m):
    """A Mach number as the tables show it: at least one decimal."""
    text = f"{float(m):g}"
    return text if "." in text else text + ".0"


def range_text(lo, hi):
    return f"{lo:.3f}" if lo == hi else f"{lo:.3f} to {hi:.3f}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---:" if i else "---" for i in range(len(header))) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines)
