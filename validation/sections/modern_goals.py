"""The modern model's goals and the measured cells it is judged on."""

from ..cells import measured_cells

# The goal of the modern model per Mach band (mean absolute difference, %).
GOALS = (10, 15, 15)
GOAL_CEILING = 25     # no measured cell above this
GOAL_MEAN = 15        # mean over all measured cells


def modern_goal_cells(modern):
    """The measured cells of the modern model, compared the strict way
    (cells.measured_cells); `modern` runs the modern model or a variant of
    it. {name: [(mach, diff %)]}."""
    return measured_cells(modern, "_moderno")
