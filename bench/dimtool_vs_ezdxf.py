#!/usr/bin/env python3
"""dimtool batch against ezdxf's format_text on the same decimal values.

Usage: bench/dimtool_vs_ezdxf.py PATH/TO/dimtool [VALUES] [ROUNDS]

Both format the same VALUES (default 100,000) decimal distances at
precisions 0 to 8 and ZIN 0, 4, 8 and 12: `dimtool batch` as a whole process
reading the cases from a file and writing its answers to a file, ezdxf's
format_text called in this process over a list made beforehand. The two run
in turn, ROUNDS times (default 7); the medians and the median of the ratios
of each round are printed. ezdxf comes from the Debian package python3-ezdxf
(installed here with apt-get when it is missing and this runs as root);
without it nothing can be compared: that is said, with exit status 1.
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SYSTEM_PYTHON = "/usr/bin/python3"


def import_ezdxf():
    """ezdxf's format_text, installing the package or changing to the
    system interpreter where that is what it takes; None when it cannot be
    had."""
    try:
        from ezdxf.render.dim_base import format_text

        return format_text
    except ImportError:
        pass
    has_it = lambda: subprocess.run(
        [SYSTEM_PYTHON, "-c", "import ezdxf"], capture_output=True
    ).returncode == 0
    if os.path.exists(SYSTEM_PYTHON) and not has_it() and os.geteuid() == 0 and shutil.which("apt-get"):
        print("installing python3-ezdxf with apt-get ...", file=sys.stderr)
        subprocess.run(["apt-get", "install", "-y", "-q", "python3-ezdxf"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and has_it():
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    return None


def make_cases(count):
    """(text, precision, zin) triples: values from 0.001 to 100,000 of
    either sign, six decimals as typed."""
    rng = random.Random(15)
    cases = []
    for k in range(count):
        magnitude = 10.0 ** rng.randint(-3, 5)
        text = "%.6f" % (rng.uniform(-1.0, 1.0) * magnitude)
        cases.append((text, k % 9, (0, 4, 8, 12)[(k // 9) % 4]))
    return cases


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[2])
    dimtool = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    format_text = import_ezdxf()
    if format_text is None:
        print("dimtool_vs_ezdxf: ezdxf (python3-ezdxf) cannot be had here: nothing measured",
              file=sys.stderr)
        return 1

    cases = make_cases(count)
    values = [(float(text), p, z) for text, p, z in cases]
    with tempfile.TemporaryDirectory() as work:
        cases_path = os.path.join(work, "cases.txt")
        answers_path = os.path.join(work, "answers.txt")
        with open(cases_path, "w") as f:
            f.writelines("fd\t2\t%d\t%d\t19\t%s\n" % (p, z, text) for text, p, z in cases)

        def run_dimtool():
            with open(cases_path, "rb") as cases_file, open(answers_path, "wb") as answers_file:
                start = time.perf_counter()
                p = subprocess.run([dimtool, "batch"], stdin=cases_file, stdout=answers_file)
                elapsed = time.perf_counter() - start
            if p.returncode != 0:
                sys.exit("dimtool_vs_ezdxf: dimtool batch exited with status %d" % p.returncode)
            return elapsed

        def run_ezdxf():
            start = time.perf_counter()
            texts = [format_text(v, None, p, z) for v, p, z in values]
            elapsed = time.perf_counter() - start
            assert len(texts) == count
            return elapsed

        run_dimtool(), run_ezdxf()  # warm-up, not counted
        dimtool_times, ezdxf_times, ratios = [], [], []
        for _ in range(rounds):
            e = run_ezdxf()
            d = run_dimtool()
            ezdxf_times.append(e)
            dimtool_times.append(d)
            ratios.append(e / d)
        with open(answers_path, "rb") as f:
            answers = f.read().split(b"\n")
    if len(answers) != count + 1 or any(a == b"error" for a in answers):
        sys.exit("dimtool_vs_ezdxf: expected %d answers without errors" % count)

    print("%d decimal values, precisions 0 to 8, ZIN 0/4/8/12; median of %d rounds" % (count, rounds))
    print("  ezdxf format_text, in-process:       %.4f s" % statistics.median(ezdxf_times))
    print("  dimtool batch, whole process:        %.4f s" % statistics.median(dimtool_times))
    print("  ratio (ezdxf time / dimtool time):   %.2f  (rounds: %.2f to %.2f)"
          % (statistics.median(ratios), min(ratios), max(ratios)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
