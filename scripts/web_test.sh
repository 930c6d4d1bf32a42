#!/usr/bin/env bash
# The browser test: the web build in headless Chromium, served from 127.0.0.1 by the test itself.
#   usage: scripts/web_test.sh   (after scripts/web_build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web_setup.sh
node tests/web/browser_test.js out/web
