#!/usr/bin/env bash
# Starts zd418 against the bus radio simulator: bussim opens a pseudo-terminal, and zd418
# takes it as COM1 through the ZD418_COM1 setting. Extra arguments go to bussim (for
# example --personality large or --fault nak=2). Usage: demo-zd418.sh <bindir> [args]
set -euo pipefail
bindir=${1:?usage: demo-zd418.sh <bindir> [bussim options]}
shift
out=$(mktemp)
"$bindir/bussim" --pace "$@" >"$out" &
sim=$!
trap 'kill "$sim" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 50); do
  [ -s "$out" ] && break
  sleep 0.1
done
pty=$(head -n1 "$out")
[ -n "$pty" ] || { echo "demo: the bus simulator did not start" >&2; exit 1; }
echo "demo: bus radio simulator on $pty"
ZD418_COM1=$pty "$bindir/zd418"
