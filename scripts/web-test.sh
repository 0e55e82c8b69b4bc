#!/usr/bin/env bash
# Builds the web page and the native editor, then drives the page in
# headless chromium against the headless editor (tests/web/test_page.py),
# checks its drawing folder (tests/web/test_page_files.py) and plays the
# conformance table on it (tests/conformance/).
# Installs chromium through apt-get when it is missing (sudo when not root).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
command -v chromium >/dev/null 2>&1 || bash "$top/scripts/install-missing.sh" chromium
bash "$top/scripts/web.sh" >/dev/null
build=${BUILD_DIR:-$top/build}
[ -x "$build/dimedit" ] || bash "$top/scripts/build.sh"
python3 "$top/tests/web/test_page.py" "$build/dimedit" "${WEB_BUILD_DIR:-$top/build-web}/page"
python3 "$top/tests/conformance/test_conformance.py" "$build/dimedit" "$build/dimtool" "$top" page \
  "${WEB_BUILD_DIR:-$top/build-web}/page"
python3 "$top/tests/web/test_page_files.py" "$build/dimedit" "${WEB_BUILD_DIR:-$top/build-web}/page"
