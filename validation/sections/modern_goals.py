"""The modern model's goals and the measured cells it is judged on."""

from ..air import SEA_LEVEL, tunnel_air_table
from ..comparisons import Comparison, difference
from ..datasets import column_by_mach, measured_range, read_data
from ..quantities import total, without_base

# The goal of the modern model per Mach band (mean absolute difference, %).
GOALS = (10, 15, 15)
GOAL_CEILING = 25     # no measured cell above this
GOAL_MEAN = 15        # mean over all measured cells


def modern_goal_cells(modern, comparisons):
    """The measured datasets as the modern model's goals compare them: the
    Arcas forebody below Mach 0.95 (the sting spoils the total there; the base
    term removed is the one measured on the short model with fins), the
    total elsewhere, taken from the report's `comparisons`; `modern` runs the
    Arcas cases. {name: [(mach, diff %)]}."""
    air_at = tunnel_air_table()
    base_removed = column_by_mach("arcas_short_forebody.csv", "ca_base")
    forebody = column_by_mach("arcas_short_forebody.csv", "ca_forebody")
    cells = {}

    def arcas(name, case, rows, measured):
        points = []
        for r in rows:
            m = float(r["mach"])
            step = modern.point(case, r["mach"], air_at(m))
            if m < 0.95:
                ref = forebody[m] if case == "arcas_curto_moderno" else measured(r) - base_removed[m]
                points.append((m, difference(without_base(step), ref)))
            else:
                points.append((m, difference(total(step), measured(r))))
        cells[name] = points
    arcas("Arcas, short, with fins", "arcas_curto_moderno", read_data("arcas_short_fins_on.csv"),
          lambda r: measured_range(r)[2])
    arcas("Arcas, short, without fins", "arcas_curto_sem_aletas_moderno",
          read_data("arcas_short_fins_off.csv"), lambda r: float(r["ca_total"]))
    arcas("Arcas, long, with fins", "arcas_longo_moderno", read_data("arcas_long_fins_on.csv"),
          lambda r: float(r["ca_total"]))
    by_name = {c.dataset: c for c in comparisons}
    cells["NACA RM A53D02"] = by_name["NACA RM A53D02: total"].modern
    cells["Aerobee 150A, coasting"] = by_name["Aerobee 150A, coasting: total"].modern
    cells["Aerobee 150A, motor on (nozzle excluded)"] = \
        by_name["Aerobee 150A, motor on: total less base"].modern
    return cells


def variant_goal_cells(modern):
    """The goal cells with every dataset run by `modern` (a variant): the
    comparisons they take from the other sections are recomputed here."""
    comparisons = []
    air = SEA_LEVEL
    for case, data, name in (("naca_rm_a53d02_moderno", "naca_rm_a53d02.csv",
                              "NACA RM A53D02: total"),
                             ("aerobee_150a_moderno", "aerobee_150a_maker_power_off.csv",
                              "Aerobee 150A, coasting: total"),
                             ("aerobee_150a_motor_ligado_moderno",
                              "aerobee_150a_maker_power_on.csv",
                              "Aerobee 150A, motor on: total less base")):
        points = []
        for r in read_data(data):
            ref = float(r["cd_total"])
            points.append((float(r["mach"]),
                           difference(total(modern.point(case, r["mach"], air)), ref)))
        comparisons.append(Comparison(name, "", [], points))
    return modern_goal_cells(modern, comparisons)
