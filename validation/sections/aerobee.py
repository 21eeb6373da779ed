"""Section 3: the Aerobee 150A sustainer."""

from ..air import SEA_LEVEL
from ..comparisons import difference
from ..datasets import read_data
from ..plots import Curve, Plot
from ..quantities import total, without_base
from ..tables import cd, pct, shown, table


def aerobee_section(report):
    ev = report.arrasto

    def curve(name):
        return {shown(r["mach"]): float(r["cd_total"]) for r in read_data(name)}
    on = curve("aerobee_150a_maker_power_on.csv")
    off = curve("aerobee_150a_maker_power_off.csv")
    peer = curve("aerobee_150a_rasaero.csv")
    machs = sorted(set(on) | set(off) | set(peer), key=float)
    report.add("""
## 3. Aerobee 150A sustainer

**Source.** `open-aerospace/Aerobee-150`: data/CD_sustainer_poweron.csv and
CD_sustainer_poweroff.csv, readings of Pressly et al., "Sounding Rockets",
NASA TM X-55123, 1965, App. A Fig. 1, from the maker's wind-tunnel tests; and
simulation/RASAeroII/ (the geometry and a RASAero II table). The maker's
motor-on curve, taken while thrusting, has no base drag to speak of; its
coasting curve starts at Mach 2. The RASAero II table is a peer tool's
estimate at zero angle of attack, sea level, motor off: not a measurement.
The fin dimensions are that project's reconstruction.

**Geometry** (millimetres; `aerobee_150a*.txt`): diameter 381; tangent-ogive
nose 2230.1; body 5110.5 (total about 7340); 4 fins at the base, root chord
989.6, tip chord 711.2, span 409.7, leading-edge sweep length 409.7 (45°),
thickness 27.9: all as given. The leading edge is bevelled and the trailing
edge blunt: profile 0 counts the blunt trailing edge rightly but takes the
bevelled leading edge as blunt; profile 1 (`aerobee_150a_perfil1.txt`, below
Mach 1 only) rounds it and halves the trailing-edge base. Air at sea level.

With the motor on, the data has no base drag, so it is compared with
arrasto's total less its base term. What a user would write for a burning
motor, the nozzle exit (about 187) as excluded base area
(`aerobee_150a_motor_ligado.txt`), still leaves 76 % of the base term in;
it is shown beside.
""")
    rows, on_points, off_points, peer_points = [], [], [], []
    modern_on, modern_off, modern_peer = [], [], []
    for m in machs:
        step = ev.point("aerobee_150a", m, SEA_LEVEL)
        nozzle = total(ev.point("aerobee_150a_motor_ligado", m, SEA_LEVEL))
        model, no_base = total(step), without_base(step)
        modern = total(report.modern.point("aerobee_150a_moderno", m, SEA_LEVEL))
        modern_nozzle = total(report.modern.point("aerobee_150a_motor_ligado_moderno", m,
                                                  SEA_LEVEL))
        d_on = difference(no_base, on.get(m))
        d_off = difference(model, off.get(m))
        d_peer = difference(model, peer.get(m))
        for reference, points, d in ((on, on_points, d_on), (off, off_points, d_off),
                                     (peer, peer_points, d_peer),
                                     (on, modern_on, difference(modern_nozzle, on.get(m))),
                                     (off, modern_off, difference(modern, off.get(m))),
                                     (peer, modern_peer, difference(modern, peer.get(m)))):
            if m in reference:
                points.append((float(m), d))
        rows.append([m, cd(on.get(m)), cd(no_base), pct(d_on), cd(nozzle),
                     pct(difference(nozzle, on.get(m))), cd(modern_nozzle),
                     pct(difference(modern_nozzle, on.get(m))), cd(off.get(m)), cd(model),
                     pct(d_off), cd(peer.get(m)), pct(d_peer), cd(modern),
                     pct(difference(modern, off.get(m) or peer.get(m)))])
    report.add("""
The modern model is compared with the motor-on data through its
nozzle-excluded case (`aerobee_150a_motor_ligado_moderno.txt`): the maker's
on-off difference is the coasting base drag of the 187 mm nozzle disc within
0.008 from Mach 2 to 5, so that curve is the total less the nozzle disc's
base. Its last column is against the maker's coasting curve from Mach 2 and
against RASAero II below.
""")
    report.add(table(["Mach", "maker, motor on", "arrasto less base", "diff %",
                      "arrasto, nozzle excluded", "diff %", "moderno, nozzle excluded", "diff %",
                      "maker, coasting", "arrasto, total", "diff %", "RASAero II", "diff %",
                      "moderno, total", "diff %"], rows))
    report.compare("Aerobee 150A, motor on: total less base", "maker's tests", on_points,
                   modern_on)
    report.compare("Aerobee 150A, coasting: total", "maker's tests", off_points, modern_off)
    report.compare("Aerobee 150A, RASAero II: total", "peer tool's estimate", peer_points,
                   modern_peer)

    rows = []
    for m in (m for m in machs if float(m) < 1 and m in on):
        blunt = ev.point("aerobee_150a", m, SEA_LEVEL)
        rounded = ev.point("aerobee_150a_perfil1", m, SEA_LEVEL)
        rows.append([m, cd(on[m]), cd(without_base(blunt)),
                     pct(difference(without_base(blunt), on[m])), cd(without_base(rounded)),
                     pct(difference(without_base(rounded), on[m])),
                     cd(blunt["cd_pressao_aletas"]), cd(rounded["cd_pressao_aletas"])])
    report.facts.update(aerobee_fin_pressure=rows[2][6], aerobee_on=rows[2][1])
    report.add("""
### Fin leading edge

Below Mach 1 the fin pressure term makes most of the difference. Profile 1
takes a far smaller term at low Mach numbers, but it rises steeply towards
its infinite value at Mach 1.
""")
    report.add(table(["Mach", "maker, motor on", "arrasto less base, profile 0", "diff %",
                      "arrasto less base, profile 1", "diff %", "fin pressure, profile 0",
                      "fin pressure, profile 1"], rows))
    report.plot(Plot("aerobee_150a.png", "Aerobee 150A sustainer", [
        Curve("maker, motor on", [(float(m), v) for m, v in on.items()], "points pt 7"),
        Curve("maker, coasting", [(float(m), v) for m, v in off.items()], "points pt 5"),
        Curve("RASAero II, coasting", [(float(m), v) for m, v in peer.items()], "linespoints"),
        Curve("arrasto, coasting", report.sweep_curve("aerobee_150a", 5.0, SEA_LEVEL)),
        Curve("arrasto less base",
              report.sweep_curve("aerobee_150a", 5.0, SEA_LEVEL, without_base)),
        Curve("moderno, coasting", report.sweep_curve("aerobee_150a_moderno", 5.0, SEA_LEVEL,
                                                      model=report.modern)),
        Curve("moderno, nozzle excluded",
              report.sweep_curve("aerobee_150a_motor_ligado_moderno", 5.0, SEA_LEVEL,
                                 model=report.modern)),
    ]))
