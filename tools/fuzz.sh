#!/bin/sh
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz, runs every seed and reproducer of fuzz/corpus through its
# target, then fuzzes each target for a bounded time. Exits non-zero when any
# input crashes, leaks, hangs or runs out of memory. See docs/fuzzing.md.
#
#   PINSLING_FUZZ_SECONDS   seconds of fuzzing per target (default 20)
#   PINSLING_FUZZ_TARGETS   which targets, e.g. "replay prefs" (default: all)
#   PINSLING_BUILD_JOBS     parallel compile jobs, and targets fuzzed at once
#                           (default: the number of CPUs)
#   PINSLING_FUZZ_BUILD     a build folder already set up with -DPINSLING_FUZZ=ON
#                           to use instead of build-fuzz (tools/test.sh hands
#                           over the one its sanitized tests ran from)
set -e
cd "$(dirname "$0")/.."
root="$(pwd)"
seconds="${PINSLING_FUZZ_SECONDS:-20}"
targets="${PINSLING_FUZZ_TARGETS:-scene template prefs replay safemode}"
jobs="${PINSLING_BUILD_JOBS:-$(nproc)}"

./tools/install-deps.sh test
if [ -n "${PINSLING_FUZZ_BUILD:-}" ]; then
  case "$PINSLING_FUZZ_BUILD" in
    /*) build="$PINSLING_FUZZ_BUILD" ;;
    *) build="$root/$PINSLING_FUZZ_BUILD" ;;
  esac
  grep -q '^PINSLING_FUZZ:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null || {
    echo "$build is not a build folder set up with -DPINSLING_FUZZ=ON" >&2
    exit 2
  }
else
  build="$root/build-fuzz"
  cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPINSLING_FUZZ=ON -DBUILD_TESTING=OFF -DPINSLING_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target fuzz_targets

# Per target: the largest input worth making (the seeds fit).
max_len() {
  case "$1" in
    scene | template) echo 16384 ;;
    prefs | replay) echo 4096 ;;
    safemode) echo 1024 ;;
  esac
}
dict() {
  case "$1" in
    scene | template) echo "$root/fuzz/scene.dict" ;;
    *) echo "$root/fuzz/$1.dict" ;;
  esac
}
common="-rss_limit_mb=2048 -timeout=10"

# The targets write their inputs into a private folder under here; removing it
# afterwards also removes what a crashed run left behind.
scratch="$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/pinsling-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
export PINSLING_FUZZ_TMP="$scratch"

# The committed seeds are copied: the fuzzer adds its own finds to the
# working corpus, and fuzz/corpus only changes by hand.
work="$build/corpus"
rm -rf "$work" "$build/findings" "$build/failing" "$build/logs"
mkdir -p "$work" "$build/findings" "$build/failing" "$build/logs"
for t in $targets; do cp -R "fuzz/corpus/$t" "$work/$t"; done
fuzz/make_reproducers.sh "$work"

# One target: its report goes to stdout, its summary line to logs/$t.summary,
# what failed to logs/$t.failed.
fuzz_target() {
  t="$1"
  exe="$build/fuzz/fuzz_$t"
  failed=""
  # 1. Every seed and reproducer whole, one at a time, so each failing file is
  # named (the fuzzing below cuts inputs to max_len). A failing input is taken
  # out of the working corpus: the fuzzer would stop on it at once, and
  # without it the fuzzing can still find something new.
  echo "fuzz_$t: the corpus, one input at a time"
  mkdir -p "$build/failing/$t"
  for input in "$work/$t"/*; do
    [ -f "$input" ] || continue
    name="$(basename "$input")"
    log="$build/logs/$t-$name.log"
    # shellcheck disable=SC2086
    if ! "$exe" $common "$input" >"$log" 2>&1; then
      echo "FAULT fuzz_$t on $name (log: $log):"
      grep -E "ERROR|SUMMARY|FUZZ FAULT|what\(\)" "$log" | head -5 | cut -c1-300
      failed="$failed $t/$name"
      mv "$input" "$build/failing/$t/"
    fi
  done
  # 2. Fuzzing from the working corpus.
  echo "fuzz_$t: fuzzing for $seconds s"
  mkdir -p "$build/findings/$t"
  log="$build/logs/fuzz_$t.log"
  status=0
  # shellcheck disable=SC2086
  "$exe" $common -max_len="$(max_len "$t")" -dict="$(dict "$t")" \
    -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$work/$t" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  line="fuzz_$t: ${runs:-?} runs, ${rate:-?} runs/s"
  if [ "$status" -ne 0 ]; then
    line="$line, FAULT (exit $status): $(ls "$build/findings/$t" | tr '\n' ' ')"
    echo "FAULT while fuzzing fuzz_$t (log: $log):"
    grep -E "ERROR|SUMMARY|FUZZ FAULT|what\(\)" "$log" | head -5 | cut -c1-300
    failed="$failed fuzz_$t"
  fi
  echo "$line" >"$build/logs/$t.summary"
  echo "$failed" >"$build/logs/$t.failed"
}

# Each target runs alone on a CPU for its whole time: the targets are dealt
# to $jobs lanes that run side by side, each lane one target after another.
lane=0
pids=""
while [ "$lane" -lt "$jobs" ]; do
  (
    i=0
    for t in $targets; do
      [ $((i % jobs)) -eq "$lane" ] && fuzz_target "$t" >"$build/logs/$t.out" 2>&1
      i=$((i + 1))
    done
  ) &
  pids="$pids $!"
  lane=$((lane + 1))
done
for pid in $pids; do wait "$pid"; done

failed=""
summary=""
for t in $targets; do
  cat "$build/logs/$t.out"
  summary="$summary$(cat "$build/logs/$t.summary")
"
  failed="$failed$(cat "$build/logs/$t.failed")"
done

printf '\n%s' "$summary"
if [ -n "$failed" ]; then
  echo "Fuzzing found faults:$failed"
  echo "Failing corpus inputs are in $build/failing, inputs found while fuzzing in $build/findings;"
  echo "see docs/fuzzing.md to reproduce one."
  exit 1
fi
echo "Fuzzing found no faults."
