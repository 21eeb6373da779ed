"""Writes docs/validation.md and its plots from the program's runs against
published drag data. The entry is scripts/validate.py (cli.main).

Where things are made:

- datasets, air, geometry: the published data, the air of each point, the
  shapes the case files approximate;
- runs, quantities: running the program on docs/validation/*.txt and the
  drag terms taken from its steps;
- comparisons, tables, plots, prose: differences and band means, the table
  text, the gnuplot drawing, the paragraph wrapping;
- cells: the measured cells both models are judged on, compared the strict
  way, their mean of cells, per-point mean and spread;
- sections/: one module per section of the report (arcas, naca, aerobee,
  mil_hdbk_762, modern with modern_goals, limits);
- report, readme, cli: the report put together, the README's accuracy
  section, the command line and its --check.
"""


class ValidationError(Exception):
    """The program or gnuplot failed, or a data file is not as expected."""
