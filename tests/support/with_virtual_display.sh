#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a command on a virtual X display of its own, so that any number of them can run at once.
#   tests/support/with_virtual_display.sh COMMAND [ARGS...]
# The command's exit status is this script's; 125 if the display would not start.
# Xvfb picks a free display number itself and writes it once it accepts clients (-displayfd): no guessed numbers
# to race for, no waiting for a socket to appear.
set -u
if [ $# -eq 0 ] || [ "$1" = --help ]; then
    sed -n '3,6{s/^# \{0,1\}//p}' "$0"
    [ $# -eq 0 ] && exit 2
    exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/skarvo-display.XXXXXX") || exit 125
mkfifo "$work/number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/number" >"$work/log" 2>&1 &
server=$!
child=""
end() {
    [ -n "$child" ] && kill "$child" 2>/dev/null
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap 'end; exit 143' TERM
trap 'end; exit 130' INT
read -r number <"$work/number"
if [ -z "${number:-}" ]; then
    echo "$(basename "$0"): Xvfb did not start: $(tail -1 "$work/log")" >&2
    end
    exit 125
fi
DISPLAY=:$number "$@" &
child=$!
wait "$child"
status=$?
child=""
end
exit $status
