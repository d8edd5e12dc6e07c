#!/usr/bin/env bash
# Starts q7310prog against the hand-held radio simulator: ./dev run q7310prog --demo calls
#   tools/demo-q7310prog.sh <bindir> [q7310prog arguments...]
# The simulator runs on a pseudo-terminal mapped to COM1 and starts with the sample radio
# memory tools/q7sim/demo-memory.bin (six channels, so a first Read shows them); its memory
# (a writable copy) and its record of every message live in a temporary folder that is kept
# for a look afterwards.
# Set Q7SIM_ARGS for fault switches, e.g. Q7SIM_ARGS="--pace" or "--silent-after 3".
set -euo pipefail
bindir=${1:?usage: demo-q7310prog.sh <bindir> [args...]}
shift
[ -x "$bindir/q7sim" ] || { echo "demo: $bindir/q7sim is not built" >&2; exit 1; }
[ -x "$bindir/q7310prog" ] || { echo "demo: $bindir/q7310prog is not built" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/q7310prog-demo-XXXXXX)
cp "$here/q7sim/demo-memory.bin" "$work/memory.bin"
mkfifo "$work/out"
# shellcheck disable=SC2086  # Q7SIM_ARGS is a list of switches
"$bindir/q7sim" --memory "$work/memory.bin" --save "$work/memory.bin" --log "$work/messages.txt" ${Q7SIM_ARGS:-} \
  >"$work/out" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; rm -f "$work/out"' EXIT
pty=""
if ! read -r -t 10 pty <"$work/out" || [ -z "$pty" ]; then
  echo "demo: the simulator did not start" >&2
  exit 1
fi
echo "demo: radio simulator on $pty (COM1); memory and message record in $work"
Q7310PROG_PORTS="1=$pty" "$bindir/q7310prog" "$@"
