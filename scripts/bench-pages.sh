#!/usr/bin/env bash
# Measures the page roads and the compiles of two builds on the same long
# logs and prints a table old -> new: instructions, peak memory, wall and
# system time, and for the page-1 metafile its bytes and records.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/bench-pages.sh [options] OLD_BIN NEW_BIN

OLD_BIN and NEW_BIN are program folders (a build's build/bin) holding
kernav-compile. Each row runs that tool as a whole process, the same
arguments for both builds:

  open d100k p1|mid|last   --open of the described log of 100,000 intervals
                           (a user's log, 17 columns, 10 units an inch), page
                           1, the middle page and the last, its index kept
  open l1m p1|mid|last     the same for the log of 1,000,000 curve rows (1
                           unit an inch)
  wmf d100k p1             page 1 of d100k as a metafile (--wmf-mode page);
                           its bytes and records are printed too
  compile l1m / d100k      the compile of 1,000,000 rows / of d100k
  d1k compile+all-pages    compile of 1,000 intervals and every page as PNG
  open d1m p1, wmf d1m p1  page 1 of a described log ten times longer than
                           d100k: compare with the d100k rows of the same build

The data files come from this checkout's generators (the disabled test
PlotBenchmark.DISABLED_WriteBenchInputs of test_plotter) and are written
once into the input folder; each build compiles its own copy of the logs
once, kept there by the tool's checksum, so that each keeps its own index.
The compiled logs and page 1 PNGs of both builds are compared byte for
byte at the end.

Instructions are counted by `perf stat -e instructions:u` where it counts
here, else by `valgrind --tool=callgrind` (some minutes for the whole
table); peak memory, wall and system time come from `/usr/bin/time -v` on
runs without the counter (the median wall of --runs runs).

Options:
  --inputs DIR      input folder (default: ${TMPDIR:-/tmp}/kernav-bench-pages);
                    about 2 GB with d1m
  --generator EXE   the test_plotter that writes the data files (default:
                    NEW_BIN/../tests/test_plotter, else this checkout's
                    build/tests/test_plotter)
  --counter C       perf, callgrind or none (default: perf when it works)
  --runs N          timed runs per row and build (default 3)
  --only REGEX      only the rows whose name matches (grep -E)
  --no-long         leave out d1m (its compile takes minutes)
  -h, --help        this text
EOF
}

die() { echo "bench-pages: $*" >&2; exit 2; }

inputs=${TMPDIR:-/tmp}/kernav-bench-pages
generator=
counter=
runs=3
only=
long=1
bins=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --inputs) [[ $# -ge 2 ]] || die "--inputs needs a folder"; inputs=$2; shift 2 ;;
    --generator) [[ $# -ge 2 ]] || die "--generator needs a program"; generator=$2; shift 2 ;;
    --counter) [[ $# -ge 2 ]] || die "--counter needs perf, callgrind or none"; counter=$2; shift 2 ;;
    --runs) [[ $# -ge 2 && $2 =~ ^[1-9][0-9]*$ ]] || die "--runs needs a whole number from 1"; runs=$2; shift 2 ;;
    --only) [[ $# -ge 2 ]] || die "--only needs a pattern"; only=$2; shift 2 ;;
    --no-long) long=0; shift ;;
    -*) usage >&2; die "unknown option $1" ;;
    *) bins+=("$1"); shift ;;
  esac
done
[[ ${#bins[@]} -eq 2 ]] || { usage >&2; die "give two program folders, old and new"; }
for b in "${bins[@]}"; do
  [[ -x $b/kernav-compile ]] || die "$b holds no kernav-compile"
done
old=$(cd "${bins[0]}" && pwd)
new=$(cd "${bins[1]}" && pwd)
[[ -x /usr/bin/time ]] || die "/usr/bin/time (GNU time) is needed for peak memory"
command -v python3 >/dev/null || die "python3 is needed to count metafile records"

if [[ -z $generator ]]; then
  generator=$new/../tests/test_plotter
  [[ -x $generator ]] || generator=$(dirname "$0")/../build/tests/test_plotter
fi
[[ -x $generator ]] || die "no test_plotter to write the inputs with (give --generator)"

if [[ -z $counter ]]; then
  if perf stat -x, -e instructions:u -- /bin/true 2>&1 >/dev/null | grep -q '^[0-9]'; then
    counter=perf
  elif command -v valgrind >/dev/null; then
    counter=callgrind
  else
    counter=none
  fi
fi
case $counter in
  perf|callgrind|none) ;;
  *) die "--counter must be perf, callgrind or none" ;;
esac

mkdir -p "$inputs"
inputs=$(cd "$inputs" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kernav-bench-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "inputs in $inputs; instructions by $counter; $runs timed runs a row" >&2
KERNAV_BENCH_INPUTS=$inputs "$generator" --gtest_also_run_disabled_tests \
  --gtest_filter='PlotBenchmark.DISABLED_WriteBenchInputs' >"$work/generator.txt" 2>&1 ||
  { cat "$work/generator.txt" >&2; die "the generator failed"; }

# The compiled logs of one build, compiled once by it; prints their folder.
compiled_logs() {
  local bin=$1 sum dir
  sum=$(sha1sum "$bin/kernav-compile" | cut -c1-12)
  dir=$inputs/knv-$sum
  mkdir -p "$dir"
  local name fmt scale row
  for row in "d1k user 10" "d100k user 10" "l1m curve 1" "d1m user 10"; do
    read -r name fmt scale <<<"$row"
    [[ $name == d1m && $long == 0 ]] && continue
    [[ -s $dir/$name.knv ]] && continue
    echo "compiling $name with $bin ..." >&2
    "$bin/kernav-compile" --data "$inputs/$name.dat" --format "$inputs/$fmt.wdf" --keys "$inputs/$fmt.key" \
      --scale "$scale" --out "$dir/$name.part.knv" >"$work/compile.txt" 2>&1 ||
      { cat "$work/compile.txt" >&2; die "$bin/kernav-compile could not compile $name"; }
    mv "$dir/$name.part.knv" "$dir/$name.knv"
    rm -f "$dir/$name.part.knv.idx"
  done
  echo "$dir"
}
oldLogs=$(compiled_logs "$old") || exit 1
newLogs=$(compiled_logs "$new") || exit 1

# The number of pages of a log at a scale, as the new build lays it out.
page_count() {
  local msg
  msg=$("$new/kernav-compile" --open "$1" --scale "$2" --page 1000000 --png "$work/count.png" 2>&1 || true)
  [[ $msg =~ of\ ([0-9]+)\ does\ not\ exist ]] || die "cannot count the pages of $1: $msg"
  echo "${BASH_REMATCH[1]}"
}

# Rows: name, then the tool's arguments with @LOGS@ for the build's log
# folder and @OUT@ for a scratch output folder.
rows=()
add_row() { rows+=("$*"); }
d100kPages=$(page_count "$newLogs/d100k.knv" 10) || exit 1
l1mPages=$(page_count "$newLogs/l1m.knv" 1) || exit 1
for p in "p1 1" "mid $((d100kPages / 2))" "last $d100kPages"; do
  read -r tag n <<<"$p"
  add_row "open d100k $tag|--open @LOGS@/d100k.knv --scale 10 --page $n --png @OUT@/page.png"
done
for p in "p1 1" "mid $((l1mPages / 2))" "last $l1mPages"; do
  read -r tag n <<<"$p"
  add_row "open l1m $tag|--open @LOGS@/l1m.knv --scale 1 --page $n --png @OUT@/page.png"
done
add_row "wmf d100k p1|--open @LOGS@/d100k.knv --scale 10 --wmf @OUT@/page.wmf --wmf-mode page --page 1"
add_row "compile l1m|--data $inputs/l1m.dat --format $inputs/curve.wdf --keys $inputs/curve.key --scale 1 --out @OUT@/c.knv"
add_row "compile d100k|--data $inputs/d100k.dat --format $inputs/user.wdf --keys $inputs/user.key --scale 10 --out @OUT@/c.knv"
add_row "d1k compile+all-pages|--data $inputs/d1k.dat --format $inputs/user.wdf --keys $inputs/user.key --scale 10 --out @OUT@/c.knv --all-pages @OUT@/p"
if [[ $long == 1 ]]; then
  add_row "open d1m p1|--open @LOGS@/d1m.knv --scale 10 --page 1 --png @OUT@/page.png"
  add_row "wmf d1m p1|--open @LOGS@/d1m.knv --scale 10 --wmf @OUT@/page.wmf --wmf-mode page --page 1"
fi

# Records of a metafile (after the header), by their sizes in words.
wmf_records() {
  python3 - "$1" <<'EOF'
import struct, sys
b = open(sys.argv[1], 'rb').read()
at = 22 if b[:4] == b'\xd7\xcd\xc6\x9a' else 0
at += 2 * struct.unpack_from('<H', b, at + 2)[0]
n = 0
while at + 6 <= len(b):
    size = struct.unpack_from('<I', b, at)[0]
    n += 1
    if size < 3 or struct.unpack_from('<H', b, at + 4)[0] == 0:
        break
    at += 2 * size
print(n)
EOF
}

# One build's figures for one row: instructions, peak KiB, median wall s,
# system s of that run, and for a metafile its bytes and records.
measure() {
  local bin=$1 logs=$2 args=$3 out=$work/out
  rm -rf "$out"; mkdir -p "$out"
  args=${args//@LOGS@/$logs}
  args=${args//@OUT@/$out}
  local -a argv
  read -r -a argv <<<"$args"
  # Once before, so that the index is kept and the files are in the cache.
  "$bin/kernav-compile" "${argv[@]}" >"$work/first.txt" 2>&1 ||
    { cat "$work/first.txt" >&2; die "$bin/kernav-compile ${argv[*]} failed"; }
  local instr=-
  case $counter in
    perf)
      instr=$(perf stat -x, -e instructions:u -o "$work/perf.txt" -- "$bin/kernav-compile" "${argv[@]}" \
                >/dev/null 2>&1 && grep instructions "$work/perf.txt" | cut -d, -f1) || instr=?
      ;;
    callgrind)
      valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/cg.txt" \
        "$bin/kernav-compile" "${argv[@]}" >/dev/null 2>&1 || true
      instr=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$work/cg.txt" | head -1)
      [[ -n $instr ]] || instr=?
      ;;
  esac
  local walls=() peak=0 sys=0 i
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -v -o "$work/time.txt" "$bin/kernav-compile" "${argv[@]}" >/dev/null 2>&1 ||
      die "$bin/kernav-compile ${argv[*]} failed"
    local kb wall s
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
    s=$(sed -n 's/.*System time (seconds): //p' "$work/time.txt")
    wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$work/time.txt" |
             awk -F: '{ t = 0; for (i = 1; i <= NF; i++) t = t * 60 + $i; print t }')
    walls+=("$wall")
    if (( kb > peak )); then peak=$kb; fi
    sys=$s
  done
  local median
  median=$(printf '%s\n' "${walls[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  local bytes=- records=-
  if [[ -f $out/page.wmf ]]; then
    bytes=$(stat -c %s "$out/page.wmf")
    records=$(wmf_records "$out/page.wmf")
  fi
  echo "$instr $peak $median $sys $bytes $records"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b ~ /^[0-9.]+$/) printf "%.2fx", b / a; else print "-" }'; }
giga() { awk -v a="$1" 'BEGIN { if (a ~ /^[0-9]+$/) printf "%.3f G", a / 1e9; else print a }'; }
mib() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1024 }'; }
mb() { awk -v a="$1" 'BEGIN { if (a ~ /^[0-9]+$/) printf "%.2f MB", a / 1e6; else print a }'; }

printf '%-24s | %-26s | %-20s | %-14s | %-11s | %s\n' row "instructions old -> new" "peak MiB old -> new" \
  "wall s" "system s" "metafile old -> new (records)"
printf '%s\n' "$(printf -- '-%.0s' {1..140})"
for row in "${rows[@]}"; do
  name=${row%%|*}
  args=${row#*|}
  if [[ -n $only ]] && ! grep -Eq -- "$only" <<<"$name"; then
    continue
  fi
  figures=$(measure "$old" "$oldLogs" "$args") || exit 1
  read -r oi op ow os ob orec <<<"$figures"
  [[ -f $work/out/page.png ]] && cp "$work/out/page.png" "$work/old-${name// /-}.png"
  figures=$(measure "$new" "$newLogs" "$args") || exit 1
  read -r ni np nw ns nb nrec <<<"$figures"
  [[ -f $work/out/page.png ]] && cp "$work/out/page.png" "$work/new-${name// /-}.png"
  wmf=-
  [[ $ob != - ]] && wmf="$(mb "$ob") ($orec) -> $(mb "$nb") ($nrec)"
  printf '%-24s | %-26s | %-20s | %-14s | %-11s | %s\n' "$name" \
    "$(giga "$oi") -> $(giga "$ni") $(ratio "$oi" "$ni")" "$(mib "$op") -> $(mib "$np") $(ratio "$op" "$np")" \
    "$ow -> $nw" "$os -> $ns" "$wmf"
done

echo
echo "same bytes, old and new:"
for f in "$oldLogs"/*.knv; do
  n=$(basename "$f")
  [[ -f $newLogs/$n ]] || continue
  if cmp -s "$f" "$newLogs/$n"; then echo "  compiled $n: identical"; else echo "  compiled $n: DIFFER"; fi
done
for f in "$work"/old-*.png; do
  [[ -f $f ]] || continue
  n=${f#"$work"/old-}
  if cmp -s "$f" "$work/new-$n"; then echo "  page of ${n%.png}: identical"; else echo "  page of ${n%.png}: DIFFER"; fi
done
