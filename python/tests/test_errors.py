"""Cases the program would not run raise arrasto.CaseError."""
import os
import pathlib
import pickle
import threading

import pytest

import arrasto
from conftest import golden_case


def read_error(path):
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.read_case(path)
    return caught.value


@pytest.mark.parametrize("line, text, status, shown", [
    (2, "abc unidade", 59, 'valor 2 (unidade de comprimento): "abc"'),
    (7, "Teste Mach", 64, '"Teste"'),           # a logical form where a real goes
    (8, "2147483648 passos", 64, '"2147483648"'),  # beyond a 4-byte integer
    (10, "--5 comprimento do nariz", 59, '"--5"'),
    (11, "41,6 diametro do nariz", 59, "use ponto decimal: 41.6"),
])
def test_malformed_value(write_case, cone_lines, line, text, status, shown):
    cone_lines[line - 1] = text
    path = write_case(cone_lines)
    error = read_error(path)
    assert (error.status, error.line, error.unit) == (status, line, 1)
    assert error.message.startswith(f"arrasto: {path}, linha {line}, valor {line} (")
    assert shown in error.message and str(error) == error.message
    assert f"({status})" in error.diagnostic


def test_file_that_ends_early(write_case, cone_lines):
    error = read_error(write_case(cone_lines[:31]))
    assert error.status == 24 and error.unit == 1
    assert "fim do arquivo" in error.message


def test_missing_file(tmp_path):
    error = read_error(tmp_path / "nao_existe.txt")
    assert error.status == 29 and error.line is None
    assert "nao_existe.txt" in error.message
    assert not (tmp_path / "nao_existe.txt").exists()  # not created either


def test_reading_goes_on_after_a_failure(write_case, cone_lines):
    good = arrasto.read_case(golden_case("cone-mm"))
    cone_lines[1] = "abc"
    for _ in range(3):
        read_error(write_case(cone_lines))
        assert arrasto.read_case(golden_case("cone-mm")) == good


@pytest.mark.parametrize("changes, notices", [
    ({"nose_shape": 5}, ["forma do nariz = 5"]),
    ({"fin_profile": 2, "m_section_flag": -1}, ["perfil das aletas = 2", "secao M = -1"]),
    ({"case_name": "a/b"}, ['nome do caso = "a/b"']),
    ({"case_name": "Açaí/€"}, ['nome do caso = "Açaí/€"']),
    ({"case_name": "CON"}, ['nome do caso = "CON"']),  # a Windows device
    # Impossible geometry and air, named with the value as given.
    ({"body_length": -300.0}, ["comprimento do corpo = -300"]),
    ({"body_diameter": float("nan"), "air_pressure_kpa": 0.0},
     ["pressao do ar = 0", "diametro do corpo = nan"]),
])
def test_refused_case(changes, notices):
    case = arrasto.read_case(golden_case("cone-mm"))
    for name, value in changes.items():
        setattr(case, name, value)
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.compute(case)
    error = caught.value
    assert error.status == 3 and error.line is None
    lines = error.message.split("\n")
    assert len(lines) == len(notices)
    for line, notice in zip(lines, notices):
        assert notice in line


def test_a_case_of_nothing_but_defaults_is_refused():
    with pytest.raises(arrasto.CaseError, match="forma do nariz = 0"):
        arrasto.compute(arrasto.Case())


def test_case_error_survives_pickling(write_case, cone_lines):
    cone_lines[6] = "Teste"
    error = pickle.loads(pickle.dumps(read_error(write_case(cone_lines))))
    assert (error.status, error.line, error.unit) == (64, 7, 1)
    assert "linha 7" in str(error)


def test_a_long_path_is_refused_not_cut(tmp_path):
    # A unit takes 256 bytes of a name: the first 256 of this path name an
    # existing case, which must not be read in its place.
    directory = tmp_path / ("d" * max(1, 250 - len(str(tmp_path))))
    directory.mkdir()
    path = str(directory / "caso.txt")
    cut = path[:256]
    assert len(path) > 256 and not cut.endswith("caso.txt")
    pathlib.Path(cut).write_bytes(golden_case("cone-mm").read_bytes())
    error = read_error(path)
    assert error.status == 43 and error.unit == 1


def test_a_fifo_ends_when_its_writer_closes(tmp_path, cone_lines):
    fifo = tmp_path / "caso.fifo"
    os.mkfifo(fifo)
    def write_five_lines():
        with open(fifo, "wb") as writer:
            writer.write("".join(line + "\r\n" for line in cone_lines[:5]).encode())
    writer = threading.Thread(target=write_five_lines)
    writer.start()
    error = read_error(fifo)
    writer.join()
    assert error.status == 24 and error.line == 5


@pytest.mark.parametrize("read", [arrasto.read_case, arrasto.import_design])
@pytest.mark.parametrize("as_type", [str, os.fsencode, pathlib.Path])
def test_path_with_a_zero_byte_is_refused(tmp_path, read, as_type):
    # The system would take the name only up to the zero byte and open
    # another file: Python's own functions refuse such a name.
    (tmp_path / "caso").write_bytes(golden_case("cone-mm").read_bytes())
    with pytest.raises(ValueError, match="null byte"):
        read(as_type(str(tmp_path / "caso") + "\0.ork"))
