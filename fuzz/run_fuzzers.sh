#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs each libFuzzer target of build-fuzz/ for SECONDS, all at once on one display; each grows its own working
# corpus from the committed one, and what it finds lands in build-fuzz/findings/.
#   fuzz/run_fuzzers.sh SECONDS TARGET...   (from the repository root, under a display: ./x fuzz does both)
set -u
seconds=$1
shift
for t in "$@"; do
    mkdir -p "build-fuzz/corpus/$t"
    dict=()
    [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
    GDK_BACKEND=x11 NO_AT_BRIDGE=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=3072 "${dict[@]}" -artifact_prefix="build-fuzz/findings/$t-" \
        "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"build-fuzz/findings/$t.log" 2>&1 &
done
status=0
for _ in "$@"; do wait -n || status=1; done
exit $status
