#!/bin/sh
# Installs what is missing, builds the game, its tests and benchmarks, and
# runs the tests twice: as built for release, and under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the readers of outside data for a
# short while (tools/fuzz.sh, docs/fuzzing.md).
#
# Both builds are unity builds (PINSLING_UNITY in CMakeLists.txt) when they
# are set up here for the first time. The sanitized build (clang,
# build-sanitize/) is also instrumented for libFuzzer, so the same build
# serves the fuzz targets.
set -e
cd "$(dirname "$0")/.."
./tools/install-deps.sh test
jobs="$(nproc)"
# A build folder that is already set up keeps its choice; a new one is a unity build.
unity() { [ -f "$1/CMakeCache.txt" ] || echo "-DPINSLING_UNITY=ON"; }
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPINSLING_BENCH=ON $(unity build) >/dev/null
cmake --build build -j"$jobs"
# The web tests (label web) build a page of their own; they are run apart.
(cd build && ctest --output-on-failure -j"$jobs" -LE web)
# Debug (nothing assumed away by NDEBUG, the libraries' own checks on) at -O1,
# which the sanitizers and the fuzzer are meant to run at.
cmake -S . -B build-sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DPINSLING_SANITIZE=ON -DPINSLING_FUZZ=ON -DBUILD_TESTING=ON -DPINSLING_BENCH=OFF $(unity build-sanitize) >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs" -LE web)
PINSLING_BUILD_JOBS="$jobs" PINSLING_FUZZ_BUILD=build-sanitize ./tools/fuzz.sh
