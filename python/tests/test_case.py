"""arrasto.Case: the 32 values of a case file as attributes."""
import copy
import pickle

import numpy as np
import pytest

import arrasto
from conftest import golden_case

# The lengths given in length_unit; estopim_diameter and estopim_length are
# always millimetres.
LENGTHS = ["nose_length", "nose_diameter", "body_length", "body_diameter",
           "fin_thickness", "fin_root_chord", "fin_tip_chord", "fin_span",
           "fin_sweep_length", "m_section_length", "m_section_diameter",
           "base_exclusion_diameter", "lug_outer_diameter", "lug_wall_thickness",
           "lug_length"]


def test_defaults_are_those_of_a_null_read():
    case = arrasto.Case()
    assert case.case_name == ""
    assert case.length_unit == 0 and type(case.length_unit) is int
    assert case.max_mach == 0.0 and type(case.max_mach) is float
    assert case.mach_steps == 0 and case.estopim_length == 0.0


def test_read_case_gives_every_value_as_written():
    case = arrasto.read_case(golden_case("cone-mm"))
    assert case == arrasto.Case(
        case_name="Foguete_cone", length_unit=1, air_temperature_c=20,
        air_pressure_kpa=101.325, body_transition_re=5e5, fin_transition_re=5e5,
        max_mach=2.0, mach_steps=4, nose_shape=3, nose_length=100, nose_diameter=50,
        body_length=800, body_diameter=50, fin_count=3, fin_profile=0,
        fin_thickness=3, fin_root_chord=100, fin_tip_chord=50, fin_span=60,
        fin_sweep_length=40, m_section_flag=0, m_section_length=100,
        m_section_diameter=40, base_exclusion_flag=0, base_exclusion_diameter=20,
        lug_flag=1, lug_outer_diameter=6, lug_wall_thickness=0.5, lug_length=30,
        estopim_flag=1, estopim_diameter=4, estopim_length=10)


def test_lengths_are_read_as_written_not_converted():
    case = arrasto.read_case(golden_case("ogiva-polegadas"))
    assert case.length_unit == 3
    assert case.nose_length < 100  # inches, as in the file


def test_case_name_keeps_leading_blanks():
    assert arrasto.read_case(golden_case("elipsoide-pes")).case_name == "  Elipse pes"


@pytest.mark.parametrize("unit, factor", [(2, 304.8), (3, 25.4)])
def test_length_unit_is_honoured(unit, factor):
    # The same rocket in feet or inches and in millimetres: the program
    # multiplies the 15 lengths by the factor, so a case multiplied
    # beforehand gives the very same doubles. A conversion of the estopim, or
    # of a length left out, would change them.
    given = arrasto.read_case(golden_case("cone-mm"))
    given.length_unit = unit
    in_mm = copy.copy(given)
    in_mm.length_unit = 1
    for name in LENGTHS:
        setattr(in_mm, name, getattr(given, name) * factor)
    a, b = arrasto.compute(given), arrasto.compute(in_mm)
    for column in a.components:
        np.testing.assert_array_equal(a.components[column], b.components[column])


@pytest.mark.parametrize("unit", [0, 4, -1])
def test_other_length_units_are_millimetres(unit):
    mm = arrasto.read_case(golden_case("cone-mm"))
    other = copy.copy(mm)
    other.length_unit = unit
    np.testing.assert_array_equal(arrasto.compute(mm).cd_total,
                                  arrasto.compute(other).cd_total)


def test_values_are_checked_as_the_case_file_types_them():
    case = arrasto.Case()
    case.mach_steps = np.int64(12)
    case.fin_span = np.float32(0.5)
    case.max_mach = 2  # an int where a real goes
    assert (case.mach_steps, case.fin_span, case.max_mach) == (12, 0.5, 2.0)
    with pytest.raises(TypeError):
        case.mach_steps = 2.5
    with pytest.raises(TypeError):
        case.fin_span = "55"
    with pytest.raises(TypeError):
        case.case_name = 5
    with pytest.raises(ValueError):
        case.mach_steps = 2**31
    case.mach_steps = -2**31
    assert case.mach_steps == -2**31


def test_unknown_keyword_is_refused():
    with pytest.raises(TypeError, match="envergadura"):
        arrasto.Case(envergadura=55)
    with pytest.raises(TypeError):
        arrasto.Case("Foguete")


def test_case_name_is_windows_1252_text_of_at_most_100_characters():
    case = arrasto.Case(case_name="Foguete ção €‰ " + "x" * 10)
    assert case.case_name == "Foguete ção €‰ " + "x" * 10
    case.case_name = "y" * 100
    assert case.case_name == "y" * 100
    with pytest.raises(ValueError):
        case.case_name = "y" * 101
    with pytest.raises(ValueError):
        case.case_name = "foguete \u65e5"
    assert case.case_name == "y" * 100  # a refused value changes nothing


def test_case_name_from_windows_1252_bytes(write_case, cone_lines):
    # 0xE7 0xE3 are "çã", 0x80 the euro sign, 0x81 a byte the code page
    # leaves unassigned: it keeps its own code point.
    path = write_case(cone_lines)
    data = path.read_bytes().replace(b"Foguete_cone", b"Foguete_\xe7\xe3o_\x80\x81", 1)
    path.write_bytes(data)
    case = arrasto.read_case(path)
    assert case.case_name == "Foguete_ção_€\x81"
    case.case_name = case.case_name  # and back to the same bytes
    assert case.case_name == "Foguete_ção_€\x81"


def test_copies_pickles_and_repr_keep_every_value():
    case = arrasto.read_case(golden_case("ogiva-polegadas"))
    assert copy.copy(case) == case and copy.copy(case) is not case
    assert copy.deepcopy(case) == case
    assert pickle.loads(pickle.dumps(case)) == case
    assert eval(repr(case), {"arrasto": arrasto}) == case
    changed = copy.copy(case)
    changed.fin_span += 1
    assert changed != case
