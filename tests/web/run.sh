#!/bin/sh
# The web tests (ctest -L web; docs/web.md).
#   run.sh build                 builds the page with tools/web.sh (the libraries
#                                come from its cache, built on the first run) and
#                                installs the tests' npm packages when missing
#   run.sh TEST.mjs NATIVE_GAME  one test, against the native game's program
set -e
here=$(cd "$(dirname "$0")" && pwd)
if [ "$1" = build ]; then
  "$here/../../tools/web.sh" build
  if [ ! -d "$here/node_modules/puppeteer-core" ]; then
    # The page is driven in Debian's Chromium; puppeteer's own browser is not wanted.
    (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
  exit 0
fi
test=$1
shift
exec node "$here/$test" "${PINSLING_WEB_BUILD:-$here/../../build-web}" "$@"
