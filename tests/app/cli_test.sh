#!/usr/bin/env bash
# The command line's answers to bad input: a clear message and status 2.
set -u
bin="$1"
fails=0
runs=0
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT

expect() {  # expect NAME STATUS PATTERN -- command...
  local name="$1" want="$2" pattern="$3"
  shift 4
  local out status
  runs=$((runs + 1))
  out=$("$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -qE -e "$pattern" <<<"$out"; then
    echo "FAIL $name: status $status (want $want), output:"
    echo "$out" | head -20
    fails=$((fails + 1))
  else
    echo "ok   $name"
  fi
}

mkdir -p "$tmp/data" "$tmp/locked"
chmod a-w "$tmp/locked"
expect unknown-scene 2 "Known scenes:" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" --scene NoSuchScene
expect missing-data-dir 2 "does not exist" -- "$bin" --headless --frames 1 --data-dir "$tmp/nowhere"
if [ "$(id -u)" -ne 0 ]; then
  expect locked-data-dir 2 "not writable" -- "$bin" --headless --frames 1 --data-dir "$tmp/locked"
fi
expect no-display 2 "--headless" -- env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$bin" --frames 1 --data-dir "$tmp/data"
expect bad-number 2 "frames" -- "$bin" --headless --frames -3 --data-dir "$tmp/data"
# Numbers a run could never stop on, and an empty folder name: each refused before the game starts.
while IFS='|' read -r name pattern args; do
  # shellcheck disable=SC2086
  expect "$name" 2 "$pattern" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" $args
done <<'ROWS'
seconds-nan|--seconds: 'nan' is not a finite number|--seconds nan
seconds-inf|--seconds: 'inf' is not a finite number|--seconds inf
seconds-text|--seconds: 'abc' is not a number|--seconds abc
at-nan|--at: 'nan' is not a finite number|--at nan
fixed-dt-nan|--fixed-dt: 'nan' is not a finite number|--fixed-dt nan
fixed-dt-tiny|--fixed-dt: Value 1e-30 not in range 0.001000 to 1.000000|--fixed-dt 1e-30
fixed-dt-long|--fixed-dt: Value 2 not in range 0.001000 to 1.000000|--fixed-dt 2
mistakes-nan|--autoplay-mistakes: 'nan' is not a finite number|--autoplay-mistakes nan
frames-huge|--frames: '99999999999999999999999' is more frames than a run can count|--frames 99999999999999999999999
frames-fraction|--frames: '1.5' is not a whole number of frames|--frames 1.5
ROWS
expect empty-data-dir 2 "--data-dir is empty" -- "$bin" --headless --frames 1 --data-dir ""
expect fixed-dt-shortest 0 "Ran 2 frames, 0.002000 s" -- "$bin" --headless --frames 2 --fixed-dt 0.001 --data-dir "$tmp/data"
expect fixed-dt-longest 0 "Ran 2 frames, 2.000000 s" -- "$bin" --headless --frames 2 --fixed-dt 1 --data-dir "$tmp/data"
expect help 0 "--screenshot" -- "$bin" --help
expect headless-run 0 "Ran 5 frames" -- "$bin" --headless --frames 5 --fixed-dt 0.02 --data-dir "$tmp/data"
# A log that is a pipe or a link: the run goes on without it, and nothing else is written.
mkdir -p "$tmp/piped" "$tmp/linked"
mkfifo "$tmp/piped/twinpost.log"
echo "the player's notes" > "$tmp/notes.txt"
ln -s "$tmp/notes.txt" "$tmp/linked/twinpost.log"
expect log-pipe 0 "twinpost.log: it is a pipe, not a regular file" -- timeout 20 "$bin" --headless --frames 2 --data-dir "$tmp/piped"
expect log-link 0 "twinpost.log: it is a symbolic link, which is never followed" -- "$bin" --headless --frames 2 --data-dir "$tmp/linked"
runs=$((runs + 1))
[ "$(cat "$tmp/notes.txt")" = "the player's notes" ] || { echo "FAIL log-link-target: the link's target was written"; fails=$((fails + 1)); }
runs=$((runs + 1))
[ -s "$tmp/data/twinpost.log" ] || { echo "FAIL log-file: no log in the data folder"; fails=$((fails + 1)); }

echo "$((runs - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
