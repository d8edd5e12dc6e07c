#!/usr/bin/env bash
# Starts zd418 against the bus radio simulator in a demo folder, so that a newcomer can read
# the simulated radio, look at its codeplug, save it to the archive, get it back and program
# it, with no file written by hand. The folder (build/demo-zd418 unless ZD418_DEMO_DIR names
# another) gets the help file ZD418.HLP and, from zdfixture, the model file ZD418.MDF, the
# codeplug the simulator holds (RADIO.CP; ZD418_DEMO_MEMORY=large gives the large-memory
# radio instead of the small one, ZD418_DEMO_MODEL=scan, accessory or signalling the scan
# model, the accessory model or the model with signalling, phone memory and a call list)
# and, when it has none yet, a ZD418.CFG whose radio archive, repeater archive and backup
# folders are C:\ARCHIVE, C:\REPEATER and C:\BACKUP of the demo folder (the program's C:
# drive), port COM1 and English texts. bussim opens a pseudo-terminal and zd418 takes it as
# COM1 through the ZD418_COM1 setting. Extra arguments go to bussim (for example --pace or
# --fault nak=2).   Usage: demo-zd418.sh <bindir> [bussim options]
set -euo pipefail
bindir=$(cd "${1:?usage: demo-zd418.sh <bindir> [bussim options]}" && pwd)
shift
demo=${ZD418_DEMO_DIR:-$bindir/../demo-zd418}
memory=${ZD418_DEMO_MEMORY:-small}
model=${ZD418_DEMO_MODEL:-plain}
mkdir -p "$demo/ARCHIVE" "$demo/REPEATER" "$demo/BACKUP"
demo=$(cd "$demo" && pwd)
"$bindir/zdfixture" mdf "$demo/ZD418.MDF"
cp "$bindir/ZD418.HLP" "$demo/ZD418.HLP"  # the help file the build makes beside the program
if [ "$model" = plain ]; then kind=(--memory "$memory"); else kind=(--model "$model"); fi
"$bindir/zdfixture" codeplug "$demo/RADIO.CP" "${kind[@]}" --serial 4810572931
if [ ! -e "$demo/ZD418.CFG" ]; then
  "$bindir/zdfixture" cfg "$demo/ZD418.CFG" --radio 'C:\ARCHIVE' --repeater 'C:\REPEATER' \
    --backup 'C:\BACKUP' --port 1 --language 1
fi
out=$(mktemp)
"$bindir/bussim" --codeplug "$demo/RADIO.CP" --transcript "$demo/bussim.log" "$@" >"$out" &
sim=$!
# The script ends only after the simulator has (under the sanitizers its leak check at exit
# must not be left stopped in a process group that the script's end orphans).
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 50); do
  [ -s "$out" ] && break
  sleep 0.1
done
pty=$(head -n1 "$out")
[ -n "$pty" ] || { echo "demo: the bus simulator did not start" >&2; exit 1; }
echo "demo: folder $demo, bus radio simulator on $pty"
cd "$demo"
ZD418_COM1=$pty "$bindir/zd418"
