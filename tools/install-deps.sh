#!/bin/sh
# Installs the Debian packages that are missing for playing, or for playing
# and testing. Needs root (or sudo) only when something has to be installed.
# Usage: tools/install-deps.sh [play|test|art|web]   (default: test)
set -e

# Building and running the game.
play_packages="
build-essential cmake pkg-config
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
libbox2d-dev libbullet-dev nlohmann-json3-dev libcurl4-openssl-dev
fonts-droid-fallback fonts-dejavu-core
libepoxy-dev libglm-dev libegl-mesa0 libgl1-mesa-dri libglx-mesa0
"
# The 3D view: libepoxy finds EGL and OpenGL ES at run time (libegl1 and
# libgles2 come with libsdl2-dev's libegl-dev and libgles-dev); glm is its
# maths. Mesa's EGL (libegl-mesa0) and drivers (libgl1-mesa-dri, llvmpipe
# among them) make its contexts, headless on the surfaceless platform;
# Mesa's GLX (libglx-mesa0) the one on an X11 window. Debian only recommends
# these, and recommendations are not installed here.
# Building and running the tests, benchmarks and fuzzers, on top of the above.
test_packages="
libgtest-dev libbenchmark-dev
xvfb xauth
desktop-file-utils appstream
clang libclang-rt-14-dev lld
"

# Redrawing the pictures, on top of the above: tools/art/render.sh turns the
# SVG sources into data/art/ with rsvg-convert; the gadget contact sheet
# (tools/art/gadget_contact_sheet.py) runs the game under xvfb-run.
art_packages="
librsvg2-bin
"

# The web build (tools/web.sh, docs/web.md), on top of playing: emscripten
# compiles the game and the libraries it builds from their Debian sources
# (dpkg-dev unpacks them); Chromium runs the page in the web tests.
web_packages="
emscripten dpkg-dev xz-utils python3
chromium
"

case "${1:-test}" in
  play) packages="$play_packages" ;;
  test) packages="$play_packages $test_packages" ;;
  art) packages="$play_packages $test_packages $art_packages" ;;
  web) packages="$play_packages $web_packages" ;;
  *) echo "usage: $0 [play|test|art|web]" >&2; exit 2 ;;
esac

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

install="apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "Missing Debian packages:$missing" >&2
  echo "Neither root nor sudo is available here; as root, run:" >&2
  echo "  apt-get update && $install" >&2
  exit 1
fi
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo $install -qq
