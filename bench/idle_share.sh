#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The stand-in host's share of one core over SECONDS with the radar window open, its options given after LABEL.
#   bench/idle_share.sh FOLDER SECONDS LABEL [skarvo-host options]   (from the repository root, under a display:
#   ./x idle runs it on a display of its own)
# The settings and the host's log go to FOLDER, not the user's. Status 3 if the host did not run the whole time.
set -u
work=$1 seconds=$2 label=$3
shift 3
mkdir -p "$work"
./build/skarvo-host --open --config "$work/settings.ini" "$@" >"$work/log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null; }
sleep 5 # past the start-up work: the figure is the steady state
start=$(ticks || true)
sleep "$seconds"
end=$(ticks || true)
if [ -z "$start" ] || [ -z "$end" ]; then
    echo "./x idle: skarvo-host ($label) did not run for the whole time, see $work/log" >&2
    wait "$pid" 2>/dev/null
    exit 3
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
awk -v t="$((end - start))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v label="$label" \
    'BEGIN {printf "skarvo-host, radar window open, %s: %.2f %% of one core over %d s\n", label, 100 * t / hz / s, s}'
