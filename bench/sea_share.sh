#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The stand-in host's share of one core over SECONDS replaying a recording at its own pace, the radar window at
# 800 x 800 and 4 NM either open or closed.
#   bench/sea_share.sh FOLDER SECONDS open|closed RECORDING [skarvo-host options]   (from the repository root, under a display: ./x sea
#   runs it twice at once, each on a display of its own)
# Prints the share as a bare percentage on stdout. Status 3 if the host did not run the whole time.
set -u
work=$1 seconds=$2 window=$3 recording=$4
shift 4
mkdir -p "$work"
# Range entry 4 is 4 NM.
printf '[Settings]\nNorthUp=1\nRADARRange=4\nRADARDialogSizeX=800\nRADARDialogSizeY=800\nRADARDialogPosX=0\nRADARDialogPosY=0\n' \
    >"$work/settings.ini"
open=()
[ "$window" = open ] && open=(--open)
./build/skarvo-host "${open[@]}" --config "$work/settings.ini" --replay "$recording" "$@" >"$work/log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null; }
sleep 10 # past the start-up work and the replay's first own-ship fix: the figure is the steady state
start=$(ticks || true)
sleep "$seconds"
end=$(ticks || true)
if [ -z "$start" ] || [ -z "$end" ]; then
    echo "./x sea: skarvo-host (radar window $window) did not run for the whole time, see $work/log" >&2
    wait "$pid" 2>/dev/null
    exit 3
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
awk -v t="$((end - start))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN {printf "%.2f\n", 100 * t / hz / s}'
