"""Power-on and power-off curves: the nozzle's exit is base area only after burnout."""
import math

import numpy as np
import pytest

import arrasto
from conftest import golden_case


def with_nozzle(diameter):
    case = arrasto.read_case(golden_case("cone-mm"))
    case.base_exclusion_flag, case.base_exclusion_diameter = 1, diameter
    return case


@pytest.mark.parametrize("model", ["classico", "moderno"])
def test_power_off_less_power_on_is_the_base_drag_of_the_nozzle_area(model):
    on_case = with_nozzle(20)
    off_case = with_nozzle(20)
    off_case.base_exclusion_flag = 0
    on = arrasto.compute(on_case, model=model)
    off = arrasto.compute(off_case, model=model)
    # Every term but the base is the same; the base loses the nozzle's share.
    for column in on.components:
        if column not in ("cd_base", "cd_total"):
            np.testing.assert_array_equal(on.components[column], off.components[column])
    body = on_case.body_diameter
    nozzle_share = (20 / body) ** 2
    np.testing.assert_allclose(off.components["cd_base"] - on.components["cd_base"],
                               off.components["cd_base"] * nozzle_share, rtol=1e-12)
    assert np.all(off.cd_total > on.cd_total)


def test_drag_curves_are_what_rocketpy_takes():
    case = with_nozzle(20)
    curves = arrasto.drag_curves(case)
    assert set(curves) == {"power_off_drag", "power_on_drag"}
    on = arrasto.compute(case, model="moderno")
    assert curves["power_on_drag"] == on.mach_cd()
    case.base_exclusion_flag = 0
    assert curves["power_off_drag"] == arrasto.compute(case, model="moderno").mach_cd()
    assert all(len(pair) == 2 and all(math.isfinite(v) for v in pair)
               for pair in curves["power_off_drag"])
    # No nozzle: one curve twice.
    plain = arrasto.drag_curves(arrasto.read_case(golden_case("cone-mm")), model="classico")
    assert plain["power_off_drag"] == plain["power_on_drag"]
    with pytest.raises(ValueError, match="unknown model"):
        arrasto.drag_curves(case, model="outro")


def test_the_rocketpy_example_uses_what_the_module_has():
    # RocketPy is not a Debian package: the example's flight is not run here,
    # but what it takes from arrasto is.
    import importlib.util
    from conftest import ROOT
    found = importlib.util.spec_from_file_location("rocketpy_voo", ROOT / "examples" / "rocketpy_voo.py")
    example = importlib.util.module_from_spec(found)
    found.loader.exec_module(example)
    case = arrasto.read_case(example.EXAMPLE)
    case.base_exclusion_flag, case.base_exclusion_diameter = 1, 12
    curves = arrasto.drag_curves(case)
    doubled = example.scaled(curves["power_on_drag"], 2)
    assert [cd for _, cd in doubled] == [2 * cd for _, cd in curves["power_on_drag"]]
    assert 0 < arrasto.compute(case, model="moderno").drag_factor_sd < 1
