#!/usr/bin/env python3
"""The web page's size and speed: the bytes of the page's files (as they are
and gzip-compressed), the time to the first frame in headless chromium (from
the start of navigation, RUNS fresh loads), and the CPU time the page's
renderer processes take while the editor sits idle at rest. Exits with
status 1 when a figure is over its limit or nothing was measured.

usage: bench/web_bench.py [PAGE_DIR] [RUNS] [IDLE_SECONDS]
       (PAGE_DIR defaults to build-web/page; build it with bash scripts/web.sh)"""
import gzip
import os
import statistics
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "tests", "web"))
from browser import Browser, PageServer  # noqa: E402
from cpu_time import process_cpu_seconds  # noqa: E402

LIMIT_BYTES, LIMIT_GZIP, LIMIT_FIRST_FRAME_MS, LIMIT_IDLE_CPU = 1_000_000, 400_000, 1000, 2.0


def cpu_seconds(pids):
    total = 0.0
    for pid in pids:
        try:
            total += process_cpu_seconds(pid)
        except OSError:  # a renderer that has gone
            pass
    return total


def main():
    page = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(TOP, "build-web", "page")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    idle_seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    if not os.path.isdir(page) or not os.listdir(page):
        sys.exit("web_bench: no page in %s (bash scripts/web.sh builds it): nothing measured" % page)
    if runs < 1 or idle_seconds <= 0:
        sys.exit("web_bench: RUNS and IDLE_SECONDS must be above 0")
    ok = True

    total = packed = 0
    for name in sorted(os.listdir(page)):
        with open(os.path.join(page, name), "rb") as f:
            data = f.read()
        size, compressed = len(data), len(gzip.compress(data, 9))
        total += size
        packed += compressed
        print("  %-14s %8d bytes  %8d gzip" % (name, size, compressed))
    print("page files: %d bytes (limit %d), %d gzip-compressed (limit %d)" % (total, LIMIT_BYTES, packed, LIMIT_GZIP))
    ok &= total < LIMIT_BYTES and packed < LIMIT_GZIP

    server = PageServer(page)
    try:
        frames = []
        for _ in range(runs):
            browser = Browser()
            try:
                browser.open(server.url)
                browser.wait_for("window.dimeditFirstFrame !== undefined", timeout=20)
                frames.append(browser.evaluate("window.dimeditFirstFrame"))
            finally:
                browser.close()
        median = statistics.median(frames)
        print("first frame: median %.0f ms, best %.0f ms, worst %.0f ms over %d fresh loads (limit %d ms)"
              % (median, min(frames), max(frames), runs, LIMIT_FIRST_FRAME_MS))
        ok &= median < LIMIT_FIRST_FRAME_MS

        browser = Browser()
        try:
            browser.open(server.url)
            browser.wait_settled(timeout=30)
            time.sleep(1)
            pids = browser.renderer_pids()
            before, start = cpu_seconds(pids), time.monotonic()
            time.sleep(idle_seconds)
            used, elapsed = cpu_seconds(pids) - before, time.monotonic() - start
            share = 100 * used / elapsed
            print("idle at rest: %.2f%% of a core over %.0f s (%d renderer processes; limit %.0f%%)"
                  % (share, elapsed, len(pids), LIMIT_IDLE_CPU))
            ok &= share < LIMIT_IDLE_CPU
        finally:
            browser.close()
    finally:
        server.close()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
