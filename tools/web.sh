#!/bin/bash
# The game in a web page: WebAssembly and WebGL 2, built with Debian's
# emscripten (docs/web.md).
#
#   tools/web.sh build         libraries (once, cached), then the game in build-web/
#   tools/web.sh deps          only the libraries
#   tools/web.sh serve [PORT]  serves build-web/ on localhost (default port 8080)
#
# Emscripten's own ports are downloaded on first use, and Debian's emscripten
# has its cache frozen, so every library the game links is built here from
# its Debian source package, at the version pinned below, into one prefix in
# a cache folder outside the tree: PINSLING_WEB_CACHE, by default
# ${XDG_CACHE_HOME:-~/.cache}/pinsling-web. `apt-get source` checks each file
# it downloads against the hashes of the archive's signed Sources index, and
# dpkg-source checks them again against the .dsc before it unpacks, so a
# source is built only as the archive published it. A library is built once:
# a stamp named after its version and build recipe marks it done, and a
# changed pin or recipe builds it again.
#
# Environment: PINSLING_WEB_CACHE (the cache folder), PINSLING_WEB_JOBS
# (parallel compile jobs, default 3), PINSLING_WEB_BUILD (the game's build
# folder, default build-web in the source tree).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${PINSLING_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pinsling-web}
jobs=${PINSLING_WEB_JOBS:-3}
game_build=${PINSLING_WEB_BUILD:-$here/build-web}
prefix=$cache/prefix
log_dir=$cache/logs

# Source package, pinned Debian version. The security archive keeps only
# the newest revision of a package, so when a pin has left the archive the
# newest revision of the same upstream version is taken, with a warning; a
# new upstream version is never taken without a change here.
pins="
zlib 1:1.2.13.dfsg-1
libpng1.6 1.6.39-2+deb12u6
freetype 2.12.1+dfsg-5+deb12u4
libsdl2 2.26.5+dfsg-1
libsdl2-image 2.6.3+dfsg-1
libsdl2-ttf 2.20.1+dfsg-2
libsdl2-mixer 2.6.2+dfsg-2
box2d 2.4.1-3
bullet 3.24+dfsg-2
nlohmann-json3 3.11.2-2
glm 0.9.9.8+ds-6
"

say() { printf 'web.sh: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

# A private apt configuration that only fetches sources: its own sources
# list, made from the machine's own apt sources with their deb lines turned
# into deb-src lines, and its own lists and cache folders. Nothing of the
# machine's apt setup is changed.
apt_dir=$cache/apt
apt_opts=()
apt_setup() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local list=$apt_dir/sources.list
  {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -r "$f" ] || continue
      awk '
        function emit(  u, s, nu, ns, i, j, opt) {
          if (uris == "" || types !~ /(^| )deb( |$)/) return
          nu = split(uris, u, " "); ns = split(suites, s, " ")
          opt = (signed ~ /^\//) ? "[signed-by=" signed "] " : ""
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print "deb-src " opt u[i] " " s[j] " " comps
        }
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*$/ { emit(); types = uris = suites = comps = signed = ""; next }
        {
          key = $1; sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); value = $0
          if (key == "Types") types = value
          else if (key == "URIs") uris = value
          else if (key == "Suites") suites = value
          else if (key == "Components") comps = value
          else if (key == "Signed-By") signed = value
        }
        END { emit() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -r "$f" ] || continue
      sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
    done
  } | sort -u >"$list.new"
  [ -s "$list.new" ] || die "no deb lines in the machine's apt sources to make deb-src lines from"
  if cmp -s "$list.new" "$list"; then rm "$list.new"; else mv "$list.new" "$list"; fi
  apt_opts=(-o "Dir::Etc::sourcelist=$list" -o Dir::Etc::sourceparts=- -o "Dir::State::Lists=$apt_dir/lists"
            -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1 -o APT::Get::Only-Source=true)
  # Downloads run as apt's own user, who cannot write into a folder of ours.
  [ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
  local stamp=$apt_dir/lists/.updated
  if [ ! -e "$stamp" ] || [ "$list" -nt "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
    say "reading the source indexes"
    apt-get -qq "${apt_opts[@]}" update || die "apt-get update of the private source lists failed"
    touch "$stamp"
  fi
}

# Prints the version to fetch for a pin, or fails.
pick_version() {
  local pkg=$1 pin=$2 have
  have=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u)
  if grep -qxF -- "$pin" <<<"$have"; then echo "$pin"; return; fi
  local upstream=${pin%-*} best=""
  local v
  for v in $have; do
    [ "${v%-*}" = "$upstream" ] || continue
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done
  [ -n "$best" ] || die "$pkg $pin is not in the archive (it has: $(echo $have)); change its pin in tools/web.sh"
  say "warning: $pkg $pin has left the archive; taking $best of the same upstream version"
  echo "$best"
}

# Unpacks a source package once; prints its folder.
fetch_source() {
  local pkg=$1 version=$2
  local dir=$cache/src/${pkg}_${version#*:}
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    say "fetching $pkg $version"
    (cd "$dir" && apt-get -qq "${apt_opts[@]}" source "$pkg=$version" >"$log_dir/$pkg.fetch.log" 2>&1) ||
      die "apt-get source $pkg=$version failed; see $log_dir/$pkg.fetch.log"
    touch "$dir/.unpacked"
  fi
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$tree" ] || die "apt-get source $pkg left no source folder in $dir"
  echo "$tree"
}

em_flags="-O2"
# Configures, builds and installs one CMake project into the prefix.
cmake_lib() {
  local name=$1 src=$2; shift 2
  local build=$cache/build/$name
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$em_flags" -DCMAKE_CXX_FLAGS="$em_flags" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$build" -j"$jobs"
  cmake --install "$build"
}

# The recipe of each library: the CMake switches that build what the game
# links and nothing else.
recipe() {
  case $1 in
    zlib) echo "configure --static" ;;
    libpng1.6) echo "-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF" ;;
    # zlib is linked for libpng anyway: freetype uses that one, not the copy
    # it would otherwise compile in, whose symbols clash with it.
    freetype) echo "-DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON" ;;
    libsdl2) echo "-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF" ;;
    libsdl2-image) echo "-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
      -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF
      -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF
      -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
      -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF" ;;
    libsdl2-ttf) echo "-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF" ;;
    libsdl2-mixer) echo "-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
      -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF
      -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON" ;;
    # Its user data widened to 64 bits: see tools/web/b2_user_settings.h.
    box2d) echo "-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBOX2D_USER_SETTINGS=ON
      settings:$(sha256sum <"$here/tools/web/b2_user_settings.h" | cut -c1-12)" ;;
    bullet) echo "-DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_UNIT_TESTS=OFF
      -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON
      -DUSE_DOUBLE_PRECISION=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF" ;;
    nlohmann-json3) echo "-DJSON_BuildTests=OFF -DJSON_Install=ON" ;;
    glm) echo "headers" ;;
  esac
}

# The SDL2 add-on libraries install a pkg-config file only when they are
# built shared; the game finds them through pkg-config, so one is written.
write_pc() {
  local name=$1 version=$2 private=$3 upstream
  upstream=${version#*:}; upstream=${upstream%%+*}; upstream=${upstream%-*}
  mkdir -p "$prefix/lib/pkgconfig"
  printf '%s\n' "prefix=$prefix" 'libdir=${prefix}/lib' 'includedir=${prefix}/include' '' \
    "Name: $name" "Description: $name, static, for the web build" "Version: $upstream" \
    'Requires: sdl2' "Requires.private: $private" "Libs: -L\${libdir} -l$name" 'Cflags: -I${includedir}/SDL2' \
    >"$prefix/lib/pkgconfig/$name.pc"
}

build_lib() {
  local pkg=$1 version=$2 rec src
  rec=$(recipe "$pkg" | tr -s ' \n' ' ')
  local key
  key=$(printf '%s %s %s %s\n' "$pkg" "$version" "$rec" "$em_flags" | sha256sum | cut -c1-12)
  local stamp=$cache/stamps/$pkg.$key
  [ -e "$stamp" ] && return 0
  src=$(fetch_source "$pkg" "$version")
  say "building $pkg $version (log: $log_dir/$pkg.build.log)"
  local start=$SECONDS
  if [ "${rec%% *}" = configure ]; then
    # zlib's CMake file wants the Windows resources that Debian's source
    # leaves out; its own configure script does not.
    local build=$cache/build/$pkg
    rm -rf "$build" && cp -r "$src" "$build"
    (cd "$build" && CFLAGS="$em_flags" emconfigure ./configure --prefix="$prefix" ${rec#configure } &&
      emmake make -j"$jobs" && emmake make install) >"$log_dir/$pkg.build.log" 2>&1 ||
      { tail -n 30 "$log_dir/$pkg.build.log" >&2; die "building $pkg failed; see $log_dir/$pkg.build.log"; }
  elif [ "$pkg" = glm ]; then
    # Headers only; its own install rules were dropped upstream, so the
    # headers are copied and described for pkg-config by hand.
    rm -rf "$prefix/include/glm" && mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
    cp -r "$src/glm" "$prefix/include/glm"
    find "$prefix/include/glm" -name CMakeLists.txt -delete
    printf 'prefix=%s\nincludedir=${prefix}/include\n\nName: GLM\nDescription: OpenGL Mathematics\nVersion: %s\nCflags: -I${includedir}\n' \
      "$prefix" "${version%%+*}" >"$prefix/lib/pkgconfig/glm.pc"
  else
    if [ "$pkg" = box2d ]; then
      rec=${rec% settings:*}
      cp "$here/tools/web/b2_user_settings.h" "$src/include/box2d/"
      mkdir -p "$prefix/include/box2d" && cp "$here/tools/web/b2_user_settings.h" "$prefix/include/box2d/"
    fi
    # shellcheck disable=SC2086  # the recipe is a list of words
    cmake_lib "$pkg" "$src" $rec >"$log_dir/$pkg.build.log" 2>&1 ||
      { tail -n 30 "$log_dir/$pkg.build.log" >&2; die "building $pkg failed; see $log_dir/$pkg.build.log"; }
  fi
  case $pkg in
    libsdl2-image) write_pc SDL2_image "$version" "libpng zlib" ;;
    libsdl2-ttf) write_pc SDL2_ttf "$version" "freetype2" ;;
    libsdl2-mixer) write_pc SDL2_mixer "$version" "" ;;
  esac
  rm -f "$cache/stamps/$pkg".*
  echo "$pkg $version $rec" >"$stamp"
  say "built $pkg in $((SECONDS - start)) s"
}

need_tools() {
  command -v emcmake >/dev/null && command -v dpkg-source >/dev/null ||
    "$here/tools/install-deps.sh" web
  command -v emcmake >/dev/null || die "emcmake not found after installing the web packages"
}

# Debian's emscripten runs its JavaScript tools with the node on PATH; a node
# from elsewhere does not look in Debian's module folder, where acorn is.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

deps() {
  need_tools
  mkdir -p "$cache/src" "$cache/build" "$cache/stamps" "$log_dir" "$prefix"
  apt_setup
  local pkg pin version
  while read -r pkg pin; do
    [ -n "$pkg" ] || continue
    version=$(pick_version "$pkg" "$pin")
    build_lib "$pkg" "$version"
  done <<<"$pins"
}

game() {
  local start=$SECONDS
  PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig \
    emcmake cmake -S "$here" -B "$game_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPINSLING_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
  cmake --build "$game_build" -j"$jobs" --target pinsling
  say "built the game in $((SECONDS - start)) s: $game_build/pinsling.html"
}

serve() {
  local port=${1:-8080}
  [ -e "$game_build/pinsling.html" ] || die "nothing to serve: run tools/web.sh build first"
  exec python3 "$here/tools/web/serve.py" --dir "$game_build" --port "$port"
}

case ${1:-} in
  deps) deps ;;
  build) deps && game ;;
  serve) shift; serve "$@" ;;
  *) echo "usage: $0 build | deps | serve [PORT]" >&2; exit 2 ;;
esac
