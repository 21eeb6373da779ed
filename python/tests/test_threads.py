"""Many threads at once give what one thread gives."""
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import arrasto
from conftest import GOLDEN, GOLDEN_RUNS, golden_case

REPEATS = 25
READS = 300


def fingerprint(result):
    """Every double of a result, bit for bit (NaN included)."""
    return (tuple(values.tobytes() for values in result.components.values()),
            np.float64(result.cd_mean).tobytes(), tuple(result.warnings))


def fin_span_cases():
    base = arrasto.read_case(golden_case("ogiva-polegadas"))
    cases = []
    for span in (1.0, 1.5, 2.0, 2.5):
        case = arrasto.read_case(golden_case("ogiva-polegadas"))
        case.fin_span = span
        case.mach_steps = 2000
        cases.append(case)
    assert cases[0] != base
    return cases


def test_four_threads_computing_different_cases():
    cases = fin_span_cases()
    serial = [fingerprint(arrasto.compute(case)) for case in cases]
    assert len(set(serial)) == 4
    with ThreadPoolExecutor(max_workers=4) as pool:
        for _ in range(REPEATS):
            parallel = list(pool.map(lambda case: fingerprint(arrasto.compute(case)), cases))
            assert parallel == serial


def read(path):
    try:
        return arrasto.read_case(path)
    except arrasto.CaseError as error:
        return (error.status, error.line, error.message)


def test_four_threads_reading_case_files(write_case, cone_lines):
    cone_lines[6] = "Teste Mach"
    paths = [golden_case(run) for run in GOLDEN_RUNS[:3]] + [write_case(cone_lines)]
    serial = [read(path) for path in paths]
    assert serial[3][0] == 64
    # Each thread reads its file over and over, so that the reads overlap.
    with ThreadPoolExecutor(max_workers=4) as pool:
        runs = list(pool.map(lambda path: [read(path) for _ in range(READS)], paths))
    for expected, reads in zip(serial, runs):
        assert all(got == expected for got in reads)


DESIGNS = GOLDEN.parent.parent / "designs"
IMPORTS = 200


def imported(path):
    try:
        case, notes = arrasto.import_design(path)
        return case, tuple(notes)
    except arrasto.CaseError as error:
        return (error.status, error.message)


def test_eight_threads_importing_designs_while_others_read_cases(tmp_path):
    # The designs open the same table of held files the case reads use: an
    # import racing a read, or another import, must neither crash nor see
    # another thread's file.
    broken = tmp_path / "ruim.ork"
    broken.write_bytes(b"<html/>")
    paths = [DESIGNS / name for name in ("minimo.ork", "haack_cauda.ork", "duas_etapas.ork")]
    paths += [broken, tmp_path / "nada.ork"]
    serial = [imported(path) for path in paths]
    assert [len(found) for found in serial] == [2, 2, 2, 2, 2]
    assert serial[3][0] == 5 and serial[4][0] == 5

    def import_over_and_over(index):
        return [imported(paths[index % len(paths)]) for _ in range(IMPORTS)]

    case_path = golden_case(GOLDEN_RUNS[0])
    expected_case = arrasto.read_case(case_path)
    with ThreadPoolExecutor(max_workers=10) as pool:
        readers = [pool.submit(lambda: [arrasto.read_case(case_path) for _ in range(IMPORTS)])
                   for _ in range(2)]
        runs = list(pool.map(import_over_and_over, range(8)))
        for reader in readers:
            assert all(case == expected_case for case in reader.result())
    for index, imports in enumerate(runs):
        assert all(got == serial[index % len(paths)] for got in imports)
