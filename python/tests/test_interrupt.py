"""Ctrl+C reaches the module while it works without the GIL."""
import contextlib
import os
import signal
import subprocess
import sys
import threading
import time

import pytest

import arrasto
from conftest import golden_case


@contextlib.contextmanager
def ctrl_c_soon_ends_it(within_seconds, after_seconds=0.2):
    """SIGINT to this (the main) thread in a moment, as Ctrl+C gives it; the
    block must end with KeyboardInterrupt, and soon."""
    started = time.monotonic()
    timer = threading.Timer(after_seconds, signal.pthread_kill,
                            (threading.get_ident(), signal.SIGINT))
    timer.start()
    with pytest.raises(KeyboardInterrupt):
        yield
    timer.join()
    assert time.monotonic() - started < within_seconds


def test_ctrl_c_stops_a_long_compute_between_chunks():
    case = arrasto.read_case(golden_case("cone-mm"))
    case.mach_steps = arrasto.MAX_STEPS  # the longest compute there is
    started = time.monotonic()
    arrasto.compute(case)
    whole = time.monotonic() - started
    # Ctrl+C a quarter of the way in ends it long before the sweep would.
    with ctrl_c_soon_ends_it(within_seconds=whole * 0.6, after_seconds=whole / 4):
        arrasto.compute(case)


def test_ctrl_c_reaches_a_read_that_waits_for_a_writer(tmp_path):
    fifo = tmp_path / "caso.fifo"
    os.mkfifo(fifo)
    # Should the interruption not get through, a writer ends the wait after
    # a while, so that the test fails rather than hangs.
    def unblock():
        time.sleep(10)
        with open(fifo, "wb"):
            pass
    threading.Thread(target=unblock, daemon=True).start()
    with ctrl_c_soon_ends_it(within_seconds=5):
        arrasto.read_case(fifo)


def test_import_without_numpy_fails_at_once_saying_why():
    done = subprocess.run(
        [sys.executable, "-c", "import sys; sys.modules['numpy'] = None; import arrasto"],
        capture_output=True, text=True)
    assert done.returncode != 0
    assert "ImportError: arrasto needs numpy" in done.stderr
