"""compute(case, model=...) and the extra keys of a case as Case attributes."""
import copy
import pickle

import numpy as np
import pytest

import arrasto
from conftest import GOLDEN_RUNS, ROOT, golden_case

EXTRAS = ["nariz", "expoente_nariz", "secao_aletas", "chanfro_aletas",
          "cauda_comprimento", "cauda_diametro", "rugosidade", "acabamento"]


def test_classico_is_the_default_and_the_same_curve():
    case = arrasto.read_case(golden_case("cone-mm"))
    default = arrasto.compute(case)
    named = arrasto.compute(case, model="classico")
    assert default.components.keys() == named.components.keys()
    for column in default.components:
        np.testing.assert_array_equal(default.components[column], named.components[column])
    assert list(default.components)[2] == "cd_atrito_corpo"


@pytest.mark.parametrize("run", GOLDEN_RUNS)
def test_moderno_gives_its_own_columns_on_every_golden_case(run):
    case = arrasto.read_case(golden_case(run))
    classic = arrasto.compute(case)
    modern = arrasto.compute(case, model="moderno")
    columns = list(modern.components)
    assert columns[:2] == ["mach", "velocidade_kmh"] and columns[-1] == "cd_total"
    assert "cd_atrito" in columns and "cd_base" in columns
    # The same Mach numbers, bit for bit; the curve is the model's own.
    np.testing.assert_array_equal(modern.mach, classic.mach)
    np.testing.assert_array_equal(modern.cd_total, modern.components["cd_total"])
    for column in columns[2:]:
        values = modern.components[column]
        assert np.all(np.isfinite(values)) and np.all(values >= 0), column
    if len(modern.mach):
        assert not np.array_equal(modern.cd_total, classic.cd_total)
        assert modern.cd_mean == pytest.approx(np.mean(modern.cd_total), rel=1e-12)


def drag_sd_by_band():
    """The modern model's standard deviations (per cent) per Mach band, below
    0.8, 0.8 to 1.2, above 1.2, as the validation report wrote them."""
    text = (ROOT / "sweep" / "drag_uncertainty.inc").read_text()
    line = next(line for line in text.splitlines() if line.startswith("{"))
    return [float(v) for v in line.strip("{}").split(",")]


@pytest.mark.parametrize("max_mach, bands", [(0.5, 1), (0.8, 2), (1.2, 2), (1.25, 3), (3.0, 3)])
def test_drag_factor_sd_covers_the_bands_the_sweep_reaches(max_mach, bands):
    case = arrasto.read_case(golden_case("cone-mm"))
    case.max_mach = max_mach
    assert arrasto.compute(case).drag_factor_sd is None  # the classic model has none
    modern = arrasto.compute(case, model="moderno")
    assert modern.drag_factor_sd == max(drag_sd_by_band()[:bands]) / 100


@pytest.mark.parametrize("model", ["", "Moderno", "modern", "classic"])
def test_an_unknown_model_is_a_value_error(model):
    with pytest.raises(ValueError, match="classico"):
        arrasto.compute(arrasto.read_case(golden_case("cone-mm")), model=model)


def test_extras_are_none_until_set_and_read_from_the_case_file(write_case, cone_lines):
    case = arrasto.read_case(golden_case("cone-mm"))
    assert all(getattr(case, key) is None for key in EXTRAS)
    path = write_case(cone_lines + ["", "nariz = 5  von Karman", "secao_aletas = 3",
                                    "cauda_comprimento = 60", "cauda_diametro = 40.5",
                                    "rugosidade = 20"])
    read = arrasto.read_case(path)
    assert read.nariz == 5 and type(read.nariz) is int
    assert read.secao_aletas == 3
    assert read.cauda_comprimento == 60.0 and type(read.cauda_comprimento) is float
    assert read.cauda_diametro == 40.5
    assert read.rugosidade == 20.0
    assert read.expoente_nariz is None and read.chanfro_aletas is None
    # The same keys set by hand give the same case, the same curve.
    case.nariz, case.secao_aletas, case.rugosidade = 5, 3, 20
    case.cauda_comprimento, case.cauda_diametro = 60, 40.5
    assert case == read
    np.testing.assert_array_equal(arrasto.compute(case, model="moderno").cd_total,
                                  arrasto.compute(read, model="moderno").cd_total)
    assert "secao_aletas=3" in repr(read)
    assert pickle.loads(pickle.dumps(read)) == read
    assert copy.deepcopy(read) == read
    assert arrasto.Case(secao_aletas=2).secao_aletas == 2
    case.secao_aletas = None
    assert case.secao_aletas is None and case != read


def test_extras_change_the_modern_curve_and_the_classic_only_warns():
    case = arrasto.read_case(golden_case("cone-mm"))
    plain_modern = arrasto.compute(case, model="moderno")
    plain_classic = arrasto.compute(case)
    case.secao_aletas = 3
    case.cauda_comprimento, case.cauda_diametro = 60, 40
    modern = arrasto.compute(case, model="moderno")
    classic = arrasto.compute(case)
    assert not np.array_equal(modern.cd_total, plain_modern.cd_total)
    np.testing.assert_array_equal(classic.cd_total, plain_classic.cd_total)
    assert classic.warnings[0] == (
        "arrasto: aviso: o modelo classico ignora secao_aletas, cauda_comprimento, "
        "cauda_diametro, que so o modelo moderno le (--modelo moderno)")
    assert classic.warnings[1:] == plain_classic.warnings


def test_finish_by_name_is_a_str_and_says_what_rugosidade_says(write_case, cone_lines):
    read = arrasto.read_case(write_case(cone_lines + ["acabamento = pintura_lisa"]))
    assert read.acabamento == "pintura_lisa" and read.rugosidade is None
    case = arrasto.read_case(golden_case("cone-mm"))
    case.rugosidade = 20
    np.testing.assert_array_equal(arrasto.compute(case, model="moderno").cd_total,
                                  arrasto.compute(read, model="moderno").cd_total)
    # The one set last holds, as on the command line.
    case.acabamento = "aspero"
    assert case.rugosidade is None
    case.rugosidade = 0.5
    assert case.acabamento is None
    # Without either, the modern model takes the default paint.
    default = arrasto.read_case(golden_case("cone-mm"))
    named = arrasto.read_case(golden_case("cone-mm"))
    named.acabamento = "pintura_comum"
    np.testing.assert_array_equal(arrasto.compute(default, model="moderno").cd_total,
                                  arrasto.compute(named, model="moderno").cd_total)
    with pytest.raises(ValueError, match="acabamento deve ser um de: espelhado"):
        named.acabamento = "tinta"
    with pytest.raises(TypeError):
        named.acabamento = 60
    assert named.acabamento == "pintura_comum"


@pytest.mark.parametrize("key, value, message", [
    ("nariz", 0, "deve ser de 1 a 7"),
    ("nariz", 8, "deve ser de 1 a 7"),
    ("expoente_nariz", 1.5, "deve ser de 0 a 1"),
    ("secao_aletas", 6, "deve ser de 0 a 5"),
    ("chanfro_aletas", 0.0, "deve ser maior que 0"),
    ("cauda_comprimento", -1.0, "deve ser 0 ou mais"),
    ("cauda_diametro", 0, "deve ser maior que 0"),
    ("rugosidade", float("nan"), "deve ser 0 ou mais"),
    ("nariz", 2 ** 40, "deve ser de 1 a 7"),
])
def test_extras_out_of_their_limits_are_value_errors(key, value, message):
    case = arrasto.Case()
    with pytest.raises(ValueError, match=message):
        setattr(case, key, value)
    assert getattr(case, key) is None
    with pytest.raises(ValueError, match=message):
        arrasto.Case(**{key: value})


def test_integer_keys_take_no_float():
    with pytest.raises(TypeError):
        arrasto.Case().secao_aletas = 3.0


def test_a_tail_longer_than_the_body_is_refused_by_compute():
    case = arrasto.read_case(golden_case("cone-mm"))
    case.cauda_comprimento, case.cauda_diametro = case.body_length + 1, 40
    for model in ("classico", "moderno"):
        with pytest.raises(arrasto.CaseError) as raised:
            arrasto.compute(case, model=model)
        assert raised.value.status == 3
        assert "cauda_comprimento deve ser no maximo o comprimento do corpo" in str(raised.value)


def test_the_modern_model_refuses_what_its_formulas_cannot_take():
    case = arrasto.read_case(golden_case("cone-mm"))
    case.nose_length = 0
    arrasto.compute(case)  # the classic model computes what it always did
    with pytest.raises(arrasto.CaseError) as raised:
        arrasto.compute(case, model="moderno")
    assert raised.value.status == 3
    assert "comprimento do nariz = 0" in str(raised.value)
    # A nose shape the classic model does not know, given as an extra.
    case = arrasto.read_case(golden_case("cone-mm"))
    case.nose_shape = 6
    with pytest.raises(arrasto.CaseError):
        arrasto.compute(case, model="moderno")
    case.nariz = 6
    assert len(arrasto.compute(case, model="moderno").mach) == case.mach_steps
