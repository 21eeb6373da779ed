"""arrasto.import_design maps an OpenRocket design onto a Case, with notes."""
import gzip
import zipfile

import pytest

import arrasto
from conftest import ROOT

DESIGNS = ROOT / "tests" / "designs"


def test_design_gives_the_case_of_its_file_and_its_notes():
    case, notes = arrasto.import_design(DESIGNS / "haack_cauda.ork")
    written = arrasto.read_case(DESIGNS / "haack_cauda.txt")
    assert case == written
    assert (case.nariz, case.secao_aletas, case.cauda_comprimento) == (6, 2, 30.0)
    assert notes == (DESIGNS / "haack_cauda.notas").read_text().splitlines()


def test_every_container_and_the_stage_option(tmp_path):
    xml = (DESIGNS / "duas_etapas.ork").read_bytes()
    packed = tmp_path / "zip.ork"
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("rocket.ork", xml)
    squeezed = tmp_path / "gzip.ork"
    squeezed.write_bytes(gzip.compress(xml))
    whole = arrasto.import_design(DESIGNS / "duas_etapas.ork")
    assert arrasto.import_design(packed) == whole
    assert arrasto.import_design(squeezed) == whole
    upper, _ = arrasto.import_design(packed, stage=2)
    assert upper == arrasto.read_case(DESIGNS / "duas_etapas_2.txt")
    assert upper.body_length < whole[0].body_length


def test_imported_case_computes():
    case, _ = arrasto.import_design(DESIGNS / "minimo.ork")
    result = arrasto.compute(case)
    assert len(result.mach) == 40 and result.mach[-1] == 2.0


@pytest.mark.parametrize("content, shown", [
    (b"<html/>", "o elemento raiz e <html>"),
    (b"PK\x03\x04truncado", "zip truncado ou corrompido"),
])
def test_refused_design(tmp_path, content, shown):
    path = tmp_path / "ruim.ork"
    path.write_bytes(content)
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.import_design(path)
    assert caught.value.status == 5
    assert shown in caught.value.message


def test_missing_design(tmp_path):
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.import_design(tmp_path / "nada.ork")
    assert caught.value.status == 5 and "nao existe" in caught.value.message


# Element names are the file's bytes: invalid UTF-8 among them reaches the
# notes and the refusals as "?", never as a UnicodeDecodeError.
def design_with_parts(parts):
    nose = (b"<nosecone><name>N</name><length>0.1</length><shape>ogive</shape>"
            b"<aftradius>0.02</aftradius></nosecone>")
    tube = b"<bodytube><name>C</name><length>0.2</length><radius>0.02</radius></bodytube>"
    return (b"<?xml version='1.0' encoding='utf-8'?><openrocket version='1.10'>"
            b"<rocket><name>R</name><subcomponents><stage><name>S</name>"
            b"<subcomponents>" + nose + tube + parts +
            b"</subcomponents></stage></subcomponents></rocket></openrocket>")


@pytest.mark.parametrize("content", [
    design_with_parts(b"<x\xff\xfe><name>Q</name></x\xff\xfe>"),
    design_with_parts(b"<bodytube\xc3\xa9/>"),
])
def test_invalid_utf8_element_name_in_a_note(tmp_path, content):
    path = tmp_path / "estranho.ork"
    path.write_bytes(content)
    _, notes = arrasto.import_design(path)
    unknown = [note for note in notes if "componente desconhecido" in note]
    assert len(unknown) == 1 and unknown[0].isascii()


@pytest.mark.parametrize("content", [
    b"<raiz\xff\xc3/>",
    design_with_parts(b"<bodytube><name>T\xff</name><length>abc</length></bodytube>"),
])
def test_invalid_utf8_element_name_in_a_refusal(tmp_path, content):
    path = tmp_path / "estranho.ork"
    path.write_bytes(content)
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.import_design(path)
    assert caught.value.status == 5 and caught.value.message.isascii()
