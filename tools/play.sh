#!/bin/sh
# Installs what is missing for playing, builds the game and starts it.
set -e
cd "$(dirname "$0")/.."
./tools/install-deps.sh play
# A new build folder is set up for playing only (no GoogleTest, no Google
# Benchmark); one that is already set up keeps its choices, a developer's
# tests among them.
[ -f build/CMakeCache.txt ] || testing="-DBUILD_TESTING=OFF"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $testing >/dev/null
cmake --build build -j"$(nproc)" --target pinsling
exec ./build/pinsling "$@"
