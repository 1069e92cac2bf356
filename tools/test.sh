#!/bin/sh
# Installs what is missing, builds the game, its tests and benchmarks, and
# runs the tests twice: as built for release, and under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the readers of outside data for a
# short while (tools/fuzz.sh, docs/fuzzing.md).
set -e
cd "$(dirname "$0")/.."
./tools/install-deps.sh test
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPINSLING_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPINSLING_SANITIZE=ON -DBUILD_TESTING=ON -DPINSLING_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")
PINSLING_BUILD_JOBS="$jobs" ./tools/fuzz.sh
