#!/usr/bin/env bash
# Runs every libFuzzer harness (tests/fuzz/fuzz_*.cpp) for SECONDS each
# (60 unless given). The harnesses need clang: they are built in the
# checked build, build-sanitize/ (scripts/checked-build.sh: clang, libFuzzer
# coverage, AddressSanitizer and UndefinedBehaviorSanitizer), which
# scripts/sanitize.sh also tests. Each starts from the fixtures and shipped
# files (seeds/), keeps what it finds new in build-sanitize/corpus/<harness>/,
# and leaves any crashing input in build-sanitize/findings/. Prints the
# executions of each harness; exits non-zero when one finds a fault.
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is needed for the fuzz harnesses" >&2
  exit 2
fi
source scripts/checked-build.sh
checked_build_configure
cmake --build build-sanitize --target fuzzers kernav-compile tsyrender
out=build-sanitize
bin=$out/bin
seeds=$out/seeds
findings=$out/findings
mkdir -p "$findings"

export QT_QPA_PLATFORM=offscreen
# Leaks are looked for after every input (libFuzzer does that); the check
# at exit would only find the font caches Qt keeps for the process.
export ASAN_OPTIONS="detect_leaks=1:leak_check_at_exit=0:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

# Seeds: the shipped files, the fixtures, the outside metafiles, and the
# sample log compiled and exported by the tools.
if [ ! -d "$seeds" ]; then
  mkdir -p "$seeds"/{datafile,formatfile,keyfile,patternlib,symbollib,settings,compiledlog,tsy,wmf,bmp,jpeg}
  cp "$bin"/LogFiles/*.dat tests/fixtures/*.dat "$seeds"/datafile/
  cp "$bin"/LogFiles/*.wdf "$seeds"/formatfile/
  cp "$bin"/Kernavo.Key "$seeds"/keyfile/
  cp "$bin"/Kelvane.Pat "$seeds"/patternlib/
  cp "$bin"/Kelvane.Sym "$seeds"/symbollib/
  mkdir -p "$seeds"/{agl,dlg}
  cp tests/fixtures/*.agl "$seeds"/agl/
  cp tests/fixtures/*.dlg tests/fixtures/*.atd "$seeds"/dlg/
  cp tests/fixtures/outside/wmf/*.wmf "$seeds"/wmf/
  mkdir -p "$seeds"/dxf
  cp tests/fixtures/outside/dxf/*.dxf "$seeds"/dxf/
  work=$(mktemp -d)
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$bin"/kernav-compile \
    --data "$bin"/LogFiles/Sample1.dat --format "$bin"/LogFiles/Log1.wdf --top 0 --bottom -60 \
    --out "$seeds"/compiledlog/sample.knv --wmf "$seeds"/wmf/sample.wmf --wmf-mode page \
    --bmp "$seeds"/bmp/sample4.bmp --bits 4 --jpeg "$seeds"/jpeg/sample.jpg --quality 30 >/dev/null
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$bin"/kernav-compile \
    --data "$bin"/LogFiles/Sample1.dat --format "$bin"/LogFiles/Log1.wdf --top 0 --bottom -60 \
    --out "$work"/s.knv --bmp "$seeds"/bmp/sample24.bmp --bits 24 --jpeg "$seeds"/jpeg/gray.jpg --gray >/dev/null
  rm -rf "$work"
  # Nothing ships settings or batch files: those harnesses write their own seeds.
  for h in settings batch; do
    KERNAV_FUZZ_SEEDS="$seeds/$h" ASAN_OPTIONS=detect_leaks=0 "$bin/fuzz_$h" -runs=0 >/dev/null 2>&1 || true
  done
  if [ -d tests/fuzz/seeds ]; then
    find tests/fuzz/seeds -type f | while read -r f; do
      d=$(basename "$(dirname "$f")"); mkdir -p "$seeds/$d"; cp "$f" "$seeds/$d/"; done
  fi
fi

# The index kept beside a long compiled log: its harness writes its seed.
if [ ! -d "$seeds/recordindex" ]; then
  KERNAV_FUZZ_SEEDS="$seeds/recordindex" ASAN_OPTIONS=detect_leaks=0 "$bin/fuzz_recordindex" -runs=0 >/dev/null 2>&1 || true
fi

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); harnesses+=("${n#fuzz_}"); done
fi
# FUZZ_JOBS harnesses run side by side (1 unless set); FUZZ_RUNS, when set,
# ends each harness after that many executions or SECONDS, whichever is first.
jobs=${FUZZ_JOBS:-1}
limit=()
if [ -n "${FUZZ_RUNS:-}" ]; then limit=(-runs="$FUZZ_RUNS"); fi

# The timeout is for hangs: the largest picture a file may hold (64 million
# pixels) takes several seconds under the sanitizers on a busy machine.
run_one() {
  local h=$1 corpus=$out/corpus/$1 log=$out/fuzz_$1.log rc
  mkdir -p "$corpus"
  set +e
  "$bin"/fuzz_"$h" -max_total_time="$seconds" "${limit[@]}" -timeout=90 -rss_limit_mb=3072 -max_len=131072 \
    -print_final_stats=1 -artifact_prefix="$findings/$h-" "$corpus" "$seeds/$h" >"$log" 2>&1
  rc=$?
  set -e
  echo $rc >"$out/fuzz_$h.rc"
}

rm -f "$out"/fuzz_*.rc
running=0
for h in "${harnesses[@]}"; do
  run_one "$h" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

failed=0
printf '%-12s %12s %8s %s\n' harness executions seconds result
for h in "${harnesses[@]}"; do
  log=$out/fuzz_$h.log
  rc=$(cat "$out/fuzz_$h.rc" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  if [ "$rc" -eq 0 ]; then result=clean; else result="FAULT (see $log)"; failed=1; fi
  printf '%-12s %12s %8s %s\n' "$h" "${runs:-?}" "${secs:-?}" "$result"
done
exit $failed
