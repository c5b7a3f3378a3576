#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Adds to the committed corpus fuzz/corpus/ the inputs of the last fuzzing that reach new code.
#   fuzz/merge_corpus.sh TARGET...   (from the repository root, under a display: ./x fuzz-merge does both)
# libFuzzer's own merge keeps every input with a new feature (an edge hit a new number of times), hundreds of
# them; the committed corpus takes, smallest first, only those that reach an edge it does not.
set -u
edges() { # target folder
    GDK_BACKEND=x11 ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$1" -runs=0 "$2" 2>&1 |
        sed -n "s/.*INITED cov: \([0-9]*\).*/\1/p"
}
for t in "$@"; do
    merged=build-fuzz/merged/$t
    rm -rf "$merged" && mkdir -p "$merged"
    GDK_BACKEND=x11 ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$t" -merge=1 "$merged" \
        "fuzz/corpus/$t" "build-fuzz/corpus/$t" >"build-fuzz/findings/$t-merge.log" 2>&1 || exit 1
    reached=$(edges "$t" "fuzz/corpus/$t")
    added=0
    # Smallest first.
    while IFS= read -r f; do
        [ -e "fuzz/corpus/$t/$f" ] && continue
        cp "$merged/$f" "fuzz/corpus/$t/$f"
        now=$(edges "$t" "fuzz/corpus/$t")
        if [ "$now" -gt "$reached" ]; then
            reached=$now added=$((added + 1))
        else
            rm "fuzz/corpus/$t/$f"
        fi
    done < <(find "$merged" -type f -printf '%s %f\n' | sort -n | cut -d ' ' -f 2-)
    echo "$t: $added inputs added, $(find "fuzz/corpus/$t" -type f | wc -l) in all, $reached edges"
done
