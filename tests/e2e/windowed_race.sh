#!/usr/bin/env bash
# A windowed game under a virtual display, driven by real key events from xdotool: Return skips
# the track's intro (so play starts within the countdown's 4 s, not after the 10.7 s fly-around),
# the two pedal keys pressed in turn every 0.1 s ride the bicycle, and nothing but the game's own
# lines reaches stderr. Exits 77 (skipped) without Xvfb or xdotool.
#   windowed_race.sh ZORVIK_BINARY
set -euo pipefail
bin=$1
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: needs Xvfb and xdotool (scripts/setup.sh installs them)"
  exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER

cat >"$work/s.txt" <<'END'
until inactive loadingPanel timeout 60
print active loadingPanel
until status gamePlay timeout 8
print state
wait 3
print state
END

"$bin" --profile :memory: --scene ClassicRaceMode --laps 1 --script "$work/s.txt" >"$work/out.txt" 2>"$work/err.txt" &
game=$!
pids+=("$game")

lines() { wc -l <"$work/out.txt"; }
alive() { kill -0 "$game" 2>/dev/null; }
wait_lines() {  # wait_lines N: until the game has printed N lines (or ended)
  while alive && [ "$(lines)" -lt "$1" ]; do sleep 0.05; done
}

wait_lines 1
# No window manager here: the keyboard goes to the window once it is given the focus (and the
# pointer over it keeps it there).
xdotool search --name Zorvik windowfocus >/dev/null 2>&1 || true
xdotool mousemove 640 400
while alive && [ "$(lines)" -lt 2 ]; do xdotool key Return; sleep 0.3; done
left=z right=c
while alive && [ "$(lines)" -lt 3 ]; do
  xdotool keydown "$left"; sleep 0.05; xdotool keyup "$left"; sleep 0.05
  t=$left; left=$right; right=$t
done
rc=0
wait "$game" || rc=$?
cat "$work/out.txt"
if [ "$rc" -ne 0 ]; then echo "the game exited $rc"; cat "$work/err.txt"; exit 1; fi

speed=$(tail -n1 "$work/out.txt" | sed -n 's/.*"speed":\([0-9]*\).*/\1/p' | head -n1)
[ -n "$speed" ] && [ "$speed" -ge 15 ] || { echo "pedal keys in turn gave ${speed:-no} km/h"; exit 1; }

# The game's own lines are "subsystem: what happened"; anything else came from a library.
if grep -Ev '^[a-z][a-z ]*: ' "$work/err.txt"; then echo "foreign lines on stderr (above)"; exit 1; fi
echo "windowed race: intro skipped, ${speed} km/h on the pedal keys, stderr the game's own"
