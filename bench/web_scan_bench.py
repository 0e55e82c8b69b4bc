#!/usr/bin/env python3
"""The page's time for a key when the drawing folder holds a large file: a
blk.dat of SIZE_MB megabytes (50 by default) is loaded through the page's
file control, then KEYS keys (Down and Up in turn) are pressed, each waited
for until the editor has come to rest; the median and the worst time of a
key are printed. The page looks at the drawing folder after each change of
the screen for the files the editor wrote; reading and comparing every file
of the folder there made every key as slow as reading the large file.

usage: bench/web_scan_bench.py [PAGE_DIR] [SIZE_MB] [KEYS]
       (PAGE_DIR defaults to build-web/page; build it with bash scripts/web.sh)"""
import os
import statistics
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "tests", "web"))
from browser import Browser, Page, PageServer  # noqa: E402


def main():
    page_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(TOP, "build-web", "page")
    size_mb = float(sys.argv[2]) if len(sys.argv) > 2 else 50
    keys = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    work = tempfile.mkdtemp(prefix="dimedit-scan-bench-")
    big = os.path.join(work, "blk.dat")
    line = b"ARROWHEAD\n"
    with open(big, "wb") as f:
        f.write(line * int(size_mb * 1024 * 1024 / len(line)))
    server = PageServer(page_dir)
    browser = Browser()
    try:
        page = Page(browser)
        browser.open(server.url)
        browser.wait_settled(timeout=60)
        page.load_files([big])
        browser.wait_for("document.getElementById('note').textContent.includes('Loaded')", timeout=60)
        browser.wait_settled(timeout=60)
        times = []
        for k in range(keys):
            start = time.monotonic()
            page.key("Down" if k % 2 == 0 else "Up")
            browser.wait_settled(timeout=60)
            times.append(time.monotonic() - start)
        print("a key with a %.0f MB file in the drawing folder: median %.0f ms, worst %.0f ms over %d keys"
              % (size_mb, 1000 * statistics.median(times), 1000 * max(times), keys))
    finally:
        browser.close()
        server.close()
        os.remove(big)
        os.rmdir(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
