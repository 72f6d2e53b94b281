#!/usr/bin/env bash
# Kamion's city against a peer racing game's lighter pipeline on this machine's software
# renderer (Mesa llvmpipe, 1280 x 720): at 2 and 8 render threads, twice, the peer and
# Kamion's city with traffic at each quality level in turn, one after the other (peer, q0,
# peer, q1, ..., peer); prints each frame rate, p95 frame time, draw calls and triangles,
# and Kamion's ratio to the peer measured either side of it (the mean of the two), so
# that a machine whose load drifts during a run weighs on both alike. Ends with each
# level's median and lowest ratio over the runs.
#   [RUNS=N] bench/peer_ratio.sh [BUILD_DIR] [SECONDS] [QUALITY...]   (defaults: 2 runs, build 15 0 1 2 3 4 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-15}
shift $(( $# > 2 ? 2 : $# )) || true
qualities=("$@")
[ ${#qualities[@]} -gt 0 ] || qualities=(0 1 2 3 4 5)
runs=${RUNS:-2}
peer=${PEER_FPS:-../shared/tools/stk-fps}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

city_script() {  # QUALITY
  cat <<EOS
wait 2.5
tap OK
tap StartBTN
tap FreeDriveBTN
wait 3
expect scene CityLevel
set quality $1
wait 1
measure $seconds
EOS
}

peer_run() {  # THREADS
  "$peer" "$1" "$seconds" --disable-dynamic-lights 2>&1 | sed -n 's/^stk-fps: \([0-9.]*\) fps.*/\1/p' | tail -1
}

printf '%-7s %-5s %-8s %13s %10s %10s %10s %8s %6s %9s\n' threads run quality peer_each peer_fps fps p95_ms ratio draws \
  triangles
for threads in 2 8; do
  for run in $(seq "$runs"); do
    before=$(peer_run "$threads")
    for q in "${qualities[@]}"; do
      city_script "$q" > "$work/city.kms"
      line=$(SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads "$build/kamion" --offscreen --seed 7 --fresh-prefs \
               --prefs "$work/prefs.db" --script "$work/city.kms" 2>/dev/null | grep '^measure ' || true)
      fps=$(sed -n 's/.* fps \([0-9.]*\) .*/\1/p' <<<"$line")
      p95=$(sed -n 's/.* p95_ms \([0-9.]*\) .*/\1/p' <<<"$line")
      draws=$(sed -n 's/.* draw_calls \([0-9]*\) .*/\1/p' <<<"$line")
      triangles=$(sed -n 's/.* triangles \([0-9]*\)$/\1/p' <<<"$line")
      after=$(peer_run "$threads")
      peer_fps=$(awk -v a="${before:-0}" -v b="${after:-0}" 'BEGIN { if (a > 0 && b > 0) printf "%.1f", (a + b) / 2 }')
      each="${before:--}/${after:--}"
      before=$after
      ratio=$(awk -v a="${fps:-0}" -v b="${peer_fps:-0}" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
      printf '%-7s %-5s %-8s %13s %10s %10s %10s %8s %6s %9s\n' "$threads" "$run" "$q" "$each" "${peer_fps:--}" "${fps:--}" \
        "${p95:--}" "$ratio" "${draws:--}" "${triangles:--}" | tee -a "$work/table"
    done
  done
done
echo
printf '%-7s %-8s %8s %8s  %s\n' threads quality median lowest "ratios (lowest first)"
awk '$8 != "-" { print $1, $3, $8 }' "$work/table" | sort -k1,1n -k2,2n -k3,3n |
  awk 'function flush() {
         if (n == 0) return
         median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
         list = v[1]; for (i = 2; i <= n; i++) list = list " " v[i]
         printf "%-7s %-8s %8.2f %8.2f  %s\n", t, q, median, v[1], list
       }
       $1 != t || $2 != q { flush(); t = $1; q = $2; n = 0 }
       { v[++n] = $3 }
       END { flush() }'
