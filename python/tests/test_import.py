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
    assert caught.value.status == 4
    assert shown in caught.value.message


def test_missing_design(tmp_path):
    with pytest.raises(arrasto.CaseError) as caught:
        arrasto.import_design(tmp_path / "nada.ork")
    assert caught.value.status == 4 and "nao existe" in caught.value.message
