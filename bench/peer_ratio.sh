#!/usr/bin/env bash
# Kamion against a peer racing game's lighter pipeline on this machine's software
# renderer (Mesa llvmpipe, 1280 x 720), on every screen a player sees: the garage's home
# page, the tuning page with a shop open, the city standing at the spawn, the city while
# driving up the avenue with traffic on both roads, and the full map. Each round runs the
# peer, then one Kamion run through all five screens, then the peer again (peer, new,
# peer, q0, ..., peer), at the new player's settings ("new": those the settings page
# writes when it is first opened) and at every quality level, at 2 and 8 render threads.
# Every screen is set against the mean of the peer runs either side of its run, so a
# machine whose load drifts weighs on both alike. The same runs measure the longest frame
# of the garage's and the city's loads once their loading bar shows.
# Prints every round (frame rate, p95 and median frame time, ratio, draw calls,
# triangles, the machine's 1-minute load), then each screen's median and lowest ratio
# and how many rounds reach 2x, the driving p95 over its median, and the worst loading
# frames.
#   [RUNS=N] [THREADS="2 8"] [SETTINGS="new 0 1 2 3 4 5"] bench/peer_ratio.sh [BUILD_DIR] [SECONDS]
#   (defaults: 3 runs, build, 5 seconds a screen)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-5}
runs=${RUNS:-3}
read -r -a thread_counts <<<"${THREADS:-2 8}"
read -r -a settings <<<"${SETTINGS:-new 0 1 2 3 4 5}"
peer=${PEER_FPS:-../shared/tools/stk-fps}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screens=(garage tuning spawn driving map)

# One run through the screens at a setting: "new" opens the settings page once and closes
# it; a number puts that quality level in force. Traffic on both roads either way. The
# loads are measured at real time, where slow frames drop game time: a frame-exact wait
# after each lets a slowed load finish before the next tap.
screens_script() {  # SETTING
  local quality=""
  [ "$1" = new ] || quality="set quality $1"
  cat <<EOS
frames 2
measure 3
wait 2
tap OK
$( [ "$1" = new ] && printf 'tap SettingBTN\nwait 0.5\ntap CloseSetting\n' )
set pref int Traffic 4
$quality
wait 1
measure $seconds
tap TuningBTN
wait 0.5
tap MenuCanvas/TUNING_UI/CategoryPanel/Roof
wait 0.5
measure $seconds
tap TuningBackToHome
tap StartBTN
wait 0.5
tap FreeDriveBTN
frames 2
measure 4
wait 2
expect scene CityLevel
$quality
wait 1
measure $seconds
key up down
wait 0.5
measure $seconds
key up up
tap OpenBigMap
frames 3
measure $seconds
EOS
}

peer_run() {  # THREADS
  "$peer" "$1" "$seconds" --disable-dynamic-lights 2>&1 | sed -n 's/^stk-fps: \([0-9.]*\) fps.*/\1/p' | tail -1
}
field() { sed -n "s/.* $1 \\([0-9.]*\\).*/\\1/p" <<<"$2"; }
load() { cut -d' ' -f1 /proc/loadavg; }

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the start ($(date -u +%H:%M) UTC)"
printf '%-7s %-5s %-7s %-8s %13s %8s %8s %8s %8s %6s %6s %9s %5s\n' threads run setting screen peer_each peer_fps fps \
  p95_ms med_ms ratio draws triangles load | tee "$work/table"
for threads in "${thread_counts[@]}"; do
  for run in $(seq "$runs"); do
    before=$(peer_run "$threads")
    for setting in "${settings[@]}"; do
      screens_script "$setting" > "$work/screens.kms"
      SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads stdbuf -oL "$build/kamion" --offscreen --seed 7 --fresh-prefs \
        --prefs "$work/prefs.db" --script "$work/screens.kms" 2>/dev/null | grep '^measure ' > "$work/lines" || true
      machine=$(load)
      after=$(peer_run "$threads")
      peer_fps=$(awk -v a="${before:-0}" -v b="${after:-0}" 'BEGIN { if (a > 0 && b > 0) printf "%.1f", (a + b) / 2 }')
      each="${before:--}/${after:--}"
      before=$after
      # Lines: the garage's load, its home page, the tuning shop, the city's load, then
      # the spawn, the drive and the map.
      mapfile -t lines < "$work/lines"
      printf '%s %s %s load_garage %s\n' "$threads" "$run" "$setting" "$(field max_ms "${lines[0]:-}")" >> "$work/loads"
      printf '%s %s %s load_city %s\n' "$threads" "$run" "$setting" "$(field max_ms "${lines[3]:-}")" >> "$work/loads"
      for i in 0 1 2 3 4; do
        line=${lines[$((i < 2 ? i + 1 : i + 2))]:-}
        fps=$(field fps "$line")
        ratio=$(awk -v a="${fps:-0}" -v b="${peer_fps:-0}" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", a / b; else print "-" }')
        printf '%-7s %-5s %-7s %-8s %13s %8s %8s %8s %8s %6s %6s %9s %5s\n' "$threads" "$run" "$setting" "${screens[$i]}" \
          "$each" "${peer_fps:--}" "${fps:--}" "$(field p95_ms "$line")" "$(field median_ms "$line")" "$ratio" \
          "$(field draw_calls "$line")" "$(field triangles "$line")" "$machine" | tee -a "$work/table"
      done
    done
  done
done
echo
echo "machine: load $(cut -d' ' -f1-3 /proc/loadavg) at the end ($(date -u +%H:%M) UTC)"
echo
printf '%-7s %-7s %-8s %7s %7s %5s  %s\n' threads setting screen median lowest ">=2x" "ratios (lowest first)"
awk 'NR > 1 && $10 != "-" { print $1, $3, $4, $10 }' "$work/table" | sort -k1,1n -k2,2 -k3,3 -k4,4n |
  awk 'function flush() {
         if (n == 0) return
         median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
         list = v[1]; twice = 0
         for (i = 1; i <= n; i++) { if (i > 1) list = list " " v[i]; if (v[i] >= 2) twice++ }
         printf "%-7s %-7s %-8s %7.2f %7.2f %2d/%-2d  %s\n", t, s, c, median, v[1], twice, n, list
       }
       $1 != t || $2 != s || $3 != c { flush(); t = $1; s = $2; c = $3; n = 0 }
       { v[++n] = $4 }
       END { flush() }'
echo
echo "driving: p95 frame time over the median (at most 1.5 wanted)"
awk 'NR > 1 && $4 == "driving" && $9 > 0 { printf "  %s threads, %s, run %s: %.2f\n", $1, $3, $2, $8 / $9 }' "$work/table"
echo
echo "loads: the longest frame once the loading bar shows, ms (at most 50 wanted)"
awk '$5 != "" { k = $1 " threads " $4; if ($5 > worst[k]) worst[k] = $5; all[k] = all[k] " " $5 }
     END { for (k in worst) printf "  %s: worst %s (%s )\n", k, worst[k], all[k] }' "$work/loads" | sort
