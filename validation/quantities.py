"""The drag quantities the comparisons take from one Mach step of a run."""

import math

# Columns of Componentes_N.csv that make up the friction and the pressure
# sums, and the base term.
FRICTION = ("cd_atrito_corpo", "cd_atrito_aletas", "cd_atrito_m")
PRESSURE = ("cd_pressao_aletas", "cd_pressao_nariz", "cd_pressao_v2", "cd_pressao_v1")
TERMS = FRICTION + ("cd_base", "cd_tubo_guia", "cd_estopim") + PRESSURE + ("cd_interferencia",)


def total(step):
    """The step's total drag coefficient."""
    return step["cd_total"]


def margin(step):
    """The factor the classic model puts on the sum of the terms (about 1.05),
    found from the step itself; the modern model has none."""
    if "cd_pressao_nariz" not in step:
        return 1.0
    return step["cd_total"] / sum(step[t] for t in TERMS)


def without_base(step):
    """The total less the base term's share of it (with the margin)."""
    if not math.isfinite(step["cd_total"]):
        return step["cd_total"]
    return step["cd_total"] - margin(step) * step["cd_base"]


def modern_fins(step):
    """The modern model's fin pressure: edges and section wave drag."""
    return step["cd_bordos_aletas"] + step["cd_onda_aletas"]


def friction(step):
    """All of the step's friction: the modern model's one column, or the sum
    of the classic model's."""
    if "cd_atrito" in step:
        return step["cd_atrito"]
    return sum(step[t] for t in FRICTION)
