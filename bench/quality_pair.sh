#!/usr/bin/env bash
# What one quality level costs against another, on a shared machine: the city with
# traffic at both levels at once, each pinned to its own cores (swapped every round), so
# that a slowdown of the machine hits both alike; prints each round's frame rates and the
# mean ratio B / A.
#   bench/quality_pair.sh [BUILD_DIR] QUALITY_A QUALITY_B [THREADS] [ROUNDS]   (defaults: 2 threads, 8 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
qa=${2:?quality A}
qb=${3:?quality B}
threads=${4:-2}
rounds=${5:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)
half=$((cores / 2))
[ "$half" -gt "$((threads + 1))" ] || { echo "needs at least $((2 * (threads + 2))) cores" >&2; exit 1; }

city() {  # QUALITY CORES OUT
  printf 'wait 2.5\ntap OK\ntap StartBTN\ntap FreeDriveBTN\nwait 3\nexpect scene CityLevel\nset quality %s\nwait 1\nmeasure 5\n' \
    "$1" > "$work/city_$1_$3.kms"
  SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads taskset -c "$2" "$build/kamion" --offscreen --seed 7 --fresh-prefs \
    --prefs "$work/prefs_$3.db" --script "$work/city_$1_$3.kms" 2>/dev/null |
    sed -n 's/^measure fps \([0-9.]*\) .*/\1/p' > "$work/$3"
}

low="0-$((half - 1))"
high="$half-$((cores - 1))"
printf '%-6s %10s %10s\n' round "q$qa fps" "q$qb fps"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) = 1 ]; then ca=$low cb=$high; else ca=$high cb=$low; fi
  city "$qa" "$ca" a &
  city "$qb" "$cb" b &
  wait
  printf '%-6s %10s %10s\n' "$round" "$(cat "$work/a")" "$(cat "$work/b")"
done | tee "$work/rounds"
awk '$2 > 0 { s += $3 / $2; n++ } END { if (n) printf "mean ratio q'"$qb"' / q'"$qa"': %.3f over %d rounds\n", s / n, n }' "$work/rounds"
