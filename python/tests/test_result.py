"""arrasto.Result: the curve and every component of each step."""
import numpy as np
import pytest

import arrasto
from conftest import EXAMPLE_CASES, golden_case

COLUMNS = ["mach", "velocidade_kmh", "cd_atrito_corpo", "cd_atrito_aletas",
           "cd_atrito_m", "cd_base", "cd_tubo_guia", "cd_estopim",
           "cd_pressao_aletas", "cd_pressao_nariz", "cd_pressao_v2",
           "cd_pressao_v1", "cd_interferencia", "cd_total"]


@pytest.fixture(scope="module")
def ogive():
    # Every component is at work: M section, lug, base exclusion, profile 1.
    return arrasto.compute(arrasto.read_case(golden_case("ogiva-polegadas")))


def test_components_are_the_breakdown_columns(ogive):
    assert list(ogive.components) == COLUMNS
    assert ogive.components["mach"] is ogive.mach
    assert ogive.components["velocidade_kmh"] is ogive.speed_kmh
    assert ogive.components["cd_total"] is ogive.cd_total
    for values in ogive.components.values():
        assert values.dtype == np.float64 and values.shape == (10,)


def test_total_is_the_sum_of_the_components(ogive):
    # Catches a component bound to the wrong column: the total adds them in
    # the program's order, the pressure terms narrowed to 4 bytes.
    c = ogive.components
    friction = (c["cd_atrito_corpo"] + c["cd_atrito_aletas"]) + c["cd_atrito_m"]
    protuberance = c["cd_tubo_guia"] + c["cd_estopim"]
    pressure = (((c["cd_pressao_aletas"] + c["cd_pressao_nariz"]) + c["cd_pressao_v1"])
                + c["cd_pressao_v2"]).astype(np.float32).astype(np.float64)
    total = ((((friction + c["cd_base"]) + protuberance) + pressure)
             + c["cd_interferencia"]) * np.float64(np.float32(1.05))
    np.testing.assert_array_equal(total, ogive.cd_total)
    assert np.all(ogive.speed_kmh == ogive.mach * 1224)


def test_mean_is_the_running_mean_of_the_totals(ogive):
    total = 0.0
    for cd in ogive.cd_total:
        total += cd
    assert ogive.cd_mean == total / len(ogive.cd_total)


def test_mach_cd_pairs(ogive):
    pairs = ogive.mach_cd()
    assert pairs == list(zip(ogive.mach.tolist(), ogive.cd_total.tolist()))
    assert all(type(m) is float and type(cd) is float for m, cd in pairs)


def test_arrays_are_read_only(ogive):
    with pytest.raises(ValueError):
        ogive.cd_total[0] = 0.0
    with pytest.raises(AttributeError):
        ogive.cd_mean = 0.0


def test_no_steps():
    result = arrasto.compute(arrasto.read_case(golden_case("sem-passos")))
    assert result.mach.shape == (0,) and result.mach_cd() == []
    assert np.isnan(result.cd_mean)


def test_model_limit_warnings():
    within = arrasto.compute(arrasto.read_case(EXAMPLE_CASES / "foguete_mm.txt"))
    assert within.warnings == []
    cone = arrasto.compute(arrasto.read_case(golden_case("cone-mm")))  # to Mach 2
    assert len(cone.warnings) == 2
    assert cone.warnings[0].startswith("arrasto: aviso: nariz conico acima de Mach 1")
    assert cone.warnings[0].endswith("(a partir de Mach 1.5)")
    # Past Mach 1.2 the classic model points to the modern one.
    assert "use --modelo moderno (a partir de Mach 1.5)" in cone.warnings[1]


@pytest.mark.parametrize("model", ["classico", "moderno"])
def test_steps_up_to_the_cap_and_not_one_more(model):
    # A typo such as one zero too many must not fill the machine's memory:
    # beyond MAX_STEPS the case is refused before anything is kept.
    case = arrasto.read_case(golden_case("cone-mm"))
    case.mach_steps = arrasto.MAX_STEPS + 1
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.compute(case, model=model)
    assert caught.value.status == 3
    assert f"numero de passos = {arrasto.MAX_STEPS + 1}" in caught.value.message
    assert str(arrasto.MAX_STEPS) in caught.value.message


def test_a_curve_of_the_most_steps_there_may_be():
    case = arrasto.read_case(golden_case("cone-mm"))
    few = arrasto.compute(case)
    case.mach_steps = arrasto.MAX_STEPS
    many = arrasto.compute(case)
    assert many.mach.shape == (arrasto.MAX_STEPS,)
    assert many.mach[-1] == pytest.approx(few.mach[-1]) == case.max_mach
    assert np.isfinite(many.cd_mean)


def test_a_refusal_lists_the_steps_beside_the_other_notices():
    case = arrasto.read_case(golden_case("cone-mm"))
    case.nose_shape, case.mach_steps = 5, 10**9
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.compute(case)
    lines = caught.value.message.split("\n")
    assert len(lines) == 2 and "forma do nariz = 5" in lines[0]
    assert "numero de passos = 1000000000" in lines[1]
