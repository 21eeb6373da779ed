#!/usr/bin/env python3
"""Voo do foguete de exemplo no RocketPy, com as curvas de arrasto do arrasto.

Le um caso (o foguete de exemplo, sem argumento), da a ele um bocal, pega as
duas curvas do modelo moderno (motor ligado e motor desligado, as que o
Rocket do RocketPy pede) e voa o foguete uma vez; depois voa de novo com o
arrasto multiplicado por um fator sorteado em torno de 1, com o desvio
padrao que o arrasto mediu contra dados publicados (docs/validation.md), e
mostra o apogeu medio e o seu espalhamento.

O motor e um motor F de 29 mm dado por pontos de empuxo: ilustrativo, nao
os dados de um motor real. Troque-o pelo arquivo .eng do seu motor, e a
massa e a inercia pelas do seu foguete.

O RocketPy nao e um pacote do Debian: pip install rocketpy. Os testes do
projeto nao rodam este script.

    PYTHONPATH=build/release/python python3 examples/rocketpy_voo.py
    ... examples/rocketpy_voo.py meu_caso.txt --bocal 12 --voos 50
"""
import argparse
import pathlib
import random
import statistics

import arrasto

EXAMPLE = pathlib.Path(__file__).resolve().parent.parent / "exemplo" / "Entrada" / "foguete_mm.txt"

# An illustrative 29 mm F motor: (time s, thrust N).
THRUST = [(0, 0), (0.05, 60), (0.2, 55), (1.2, 40), (1.5, 20), (1.6, 0)]


def motor():
    from rocketpy import SolidMotor
    return SolidMotor(
        thrust_source=THRUST,
        burn_time=1.6,
        dry_mass=0.05,
        dry_inertia=(0.0002, 0.0002, 0.00001),
        nozzle_radius=0.006,
        throat_radius=0.003,
        grain_number=1,
        grain_density=1700,
        grain_outer_radius=0.012,
        grain_initial_inner_radius=0.005,
        grain_initial_height=0.09,
        grain_separation=0,
        grains_center_of_mass_position=0.05,
        center_of_dry_mass_position=0.05,
        nozzle_position=0,
        coordinate_system_orientation="nozzle_to_combustion_chamber",
    )


def scaled(curve, factor):
    """The curve with every Cd times `factor`."""
    return [(mach, cd * factor) for mach, cd in curve]


def fly(case, curves, factor, environment):
    """Apogee above the pad, in metres, with the drag times `factor`."""
    from rocketpy import Flight, Rocket
    millimetres = {2: 304.8, 3: 25.4}.get(case.length_unit, 1.0)
    radius = case.body_diameter * millimetres / 2000
    nose = case.nose_length * millimetres / 1000
    length = nose + case.body_length * millimetres / 1000
    rocket = Rocket(
        radius=radius, mass=0.25, inertia=(0.01, 0.01, 0.0001),
        power_off_drag=scaled(curves["power_off_drag"], factor),
        power_on_drag=scaled(curves["power_on_drag"], factor),
        center_of_mass_without_motor=0.55 * length,
        coordinate_system_orientation="nose_to_tail",
    )
    rocket.add_motor(motor(), position=length)
    rocket.add_nose(length=nose, kind="ogive", position=0)
    rocket.add_trapezoidal_fins(
        n=case.fin_count, span=case.fin_span * millimetres / 1000,
        root_chord=case.fin_root_chord * millimetres / 1000,
        tip_chord=case.fin_tip_chord * millimetres / 1000,
        position=length - case.fin_root_chord * millimetres / 1000)
    flight = Flight(rocket=rocket, environment=environment, rail_length=1.5,
                    inclination=85, heading=0, terminate_on_apogee=True)
    return flight.apogee - environment.elevation


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("caso", nargs="?", default=EXAMPLE, type=pathlib.Path)
    parser.add_argument("--bocal", type=float, default=12,
                        help="diametro da saida do bocal, mm (padrao 12)")
    parser.add_argument("--voos", type=int, default=20, help="voos da dispersao (padrao 20)")
    args = parser.parse_args()

    from rocketpy import Environment
    case = arrasto.read_case(args.caso)
    case.max_mach, case.mach_steps = 1.5, 300        # past the fastest point of the flight
    case.base_exclusion_flag, case.base_exclusion_diameter = 1, args.bocal
    curves = arrasto.drag_curves(case, model="moderno")
    spread = arrasto.compute(case, model="moderno").drag_factor_sd

    environment = Environment(elevation=0)
    nominal = fly(case, curves, 1.0, environment)
    print(f"apogeu com as curvas do arrasto: {nominal:.0f} m")
    apogees = [fly(case, curves, random.gauss(1, spread), environment) for _ in range(args.voos)]
    print(f"fator de arrasto 1 +- {spread:.3f} ({args.voos} voos): apogeu "
          f"{statistics.mean(apogees):.0f} m, desvio padrao {statistics.stdev(apogees):.0f} m")


if __name__ == "__main__":
    main()
