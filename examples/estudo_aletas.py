#!/usr/bin/env python3
"""Estudo de envergadura das aletas: o CD em Mach 0,8 contra a envergadura.

Le um caso, varia a envergadura das aletas (fin_span, na unidade de
comprimento do caso) em N valores igualmente espacados, calcula a curva de
arrasto de cada um com o modulo arrasto e desenha o CD em Mach 0,8 contra a
envergadura com o matplotlib, quando instalado (python3-matplotlib); sem ele,
mostra uma tabela.

    PYTHONPATH=build/release/python /usr/bin/python3 examples/estudo_aletas.py
    ... examples/estudo_aletas.py exemplo/Entrada/foguete_mm.txt --de 20 --ate 120 --casos 1000
    ... examples/estudo_aletas.py --modelo moderno
"""
import argparse
import copy
import pathlib
import sys

import numpy as np

import arrasto

MACH = 0.8
EXAMPLE = pathlib.Path(__file__).resolve().parent.parent / "exemplo" / "Entrada" / "foguete_mm.txt"


def cd_at_mach(case, mach=MACH, model="classico"):
    """CD of `case` at `mach` by `model`, interpolated linearly on its curve."""
    result = arrasto.compute(case, model=model)
    return float(np.interp(mach, result.mach, result.cd_total))


def fin_span_study(case, spans, mach=MACH, model="classico"):
    """CD at `mach` for every fin span in `spans`; `case` is left as it was."""
    varied = copy.copy(case)
    cds = []
    for span in spans:
        varied.fin_span = float(span)
        cds.append(cd_at_mach(varied, mach, model))
    return np.array(cds)


def sweep_reaches(case, mach):
    return case.mach_steps > 0 and case.max_mach >= mach


def show_table(spans, cds, rows=21):
    print(f"{'envergadura':>12}  {'CD em Mach 0,8':>16}")
    for i in np.linspace(0, len(spans) - 1, min(rows, len(spans))).round().astype(int):
        print(f"{spans[i]:12.3f}  {cds[i]:16.6f}")


def plot(case, spans, cds, png):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, axes = plt.subplots()
    axes.plot(spans, cds)
    axes.set_xlabel("Envergadura das aletas")
    axes.set_ylabel("CD em Mach 0,8")
    axes.set_title(case.case_name.strip())
    axes.grid(True)
    figure.savefig(png, dpi=120)
    print(f"Grafico salvo em {png}")


def main():
    parser = argparse.ArgumentParser(description="CD em Mach 0,8 contra a envergadura das aletas.")
    parser.add_argument("caso", nargs="?", default=EXAMPLE, help="arquivo de caso (padrao: %(default)s)")
    parser.add_argument("--de", type=float, default=20.0, help="menor envergadura (padrao: %(default)s)")
    parser.add_argument("--ate", type=float, default=120.0, help="maior envergadura (padrao: %(default)s)")
    parser.add_argument("--casos", type=int, default=1000, help="numero de envergaduras (padrao: %(default)s)")
    parser.add_argument("--modelo", choices=["classico", "moderno"], default="classico",
                        help="modelo de arrasto (padrao: %(default)s)")
    parser.add_argument("--png", default="estudo_aletas.png", help="grafico a salvar (padrao: %(default)s)")
    args = parser.parse_args()

    try:
        case = arrasto.read_case(args.caso)
        if not sweep_reaches(case, MACH):
            print(f"O caso vai so ate Mach {case.max_mach}: o estudo precisa de Mach {MACH}.",
                  file=sys.stderr)
            return 1
        spans = np.linspace(args.de, args.ate, args.casos)
        cds = fin_span_study(case, spans, model=args.modelo)
    except arrasto.CaseError as error:
        print(error, file=sys.stderr)
        return error.status

    try:
        plot(case, spans, cds, args.png)
    except ImportError:
        print("matplotlib nao instalado (python3-matplotlib): so a tabela.")
        show_table(spans, cds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
