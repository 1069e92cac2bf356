#!/bin/sh
# The web tests (ctest -L web; docs/web.md): builds the web target with
# tools/web.sh (the libraries come from its cache, built on the first run),
# installs the test's own npm packages when they are missing, and starts the
# page in headless Chromium.
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../tools/web.sh" build
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  # The page is driven in Debian's Chromium; puppeteer's own browser is not wanted.
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
# $1: the native game, whose pictures the page is compared with.
exec node "$here/first_scenes.mjs" "${PINSLING_WEB_BUILD:-$here/../../build-web}" "$@"
