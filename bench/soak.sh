#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# skarvo-host with 3000 moving targets (all it tracks) and the radar window open for MINUTES; fails if its
# memory grows.
#   bench/soak.sh MINUTES FOLDER   (from the repository root, under a display: ./x soak does both)
# Criterion: after 2 minutes of warm-up, the resident size may rise above the lowest sample taken since by at
# most 5% of that sample or 16 MiB, whichever is more; the host must live to the end.
set -u
minutes=$1 dir=$2
GDK_BACKEND=x11 NO_AT_BRIDGE=1 ./build/skarvo-host --targets 3000 --open --config "$dir/soak.ini" \
    >"$dir/host.log" 2>&1 &
pid=$!
interval=30 warmup=120 low=0 last=0
for ((t = interval; t <= minutes * 60; t += interval)); do
    sleep $interval
    if ! kill -0 $pid 2>/dev/null; then
        echo "skarvo-host ended after ${t}s:" >&2
        tail -5 "$dir/host.log" >&2
        exit 1
    fi
    rss=$(awk "/^VmRSS:/ {print \$2}" /proc/$pid/status)
    if [ $t -le $warmup ]; then
        echo "${t}s  RSS ${rss} kB  (warm-up)"
        continue
    fi
    [ "$low" -eq 0 ] || [ "$rss" -lt "$low" ] && low=$rss
    last=$rss
    echo "${t}s  RSS ${rss} kB  (+$((rss - low)) kB over the lowest since warm-up)"
done
kill $pid
wait $pid 2>/dev/null
allowed=$((low / 20 > 16384 ? low / 20 : 16384))
growth=$((last - low))
if [ $growth -gt $allowed ]; then
    echo "memory grew by ${growth} kB after warm-up (allowed ${allowed} kB)" >&2
    exit 1
fi
echo "soak passed: ${growth} kB growth after warm-up (allowed ${allowed} kB), last RSS ${last} kB"
