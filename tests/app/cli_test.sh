#!/usr/bin/env bash
# The command line's answers: bad input gets a clear message and status 2,
# and the options that shape a run (window sizes, the object tree) do what
# they say.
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
  out=$("$@" 2>&1)
  status=$?
  runs=$((runs + 1))
  if [ "$status" -ne "$want" ] || ! grep -qE -e "$pattern" <<<"$out"; then
    echo "FAIL $name: status $status (want $want), output:"
    echo "$out" | head -20
    fails=$((fails + 1))
  else
    echo "ok   $name"
  fi
}

check() {  # check NAME CONDITION...
  local name="$1"
  shift
  runs=$((runs + 1))
  if "$@"; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    fails=$((fails + 1))
  fi
}

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }

mkdir -p "$tmp/data" "$tmp/locked"
chmod a-w "$tmp/locked"
expect unknown-scene 2 "Known scenes:" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" --scene NoSuchScene
expect scene-number-too-big 2 "unknown scene 'StageScene2147483648'" -- "$bin" --headless --frames 1 \
  --data-dir "$tmp/data" --scene StageScene2147483648
expect missing-data-dir 2 "does not exist" -- "$bin" --headless --frames 1 --data-dir "$tmp/nowhere"
if [ "$(id -u)" -ne 0 ]; then
  expect locked-data-dir 2 "not writable" -- "$bin" --headless --frames 1 --data-dir "$tmp/locked"
fi
expect bad-number 2 "frames" -- "$bin" --headless --frames -3 --data-dir "$tmp/data"
expect bad-ads-mode 2 "no-fill, close-early" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" --ads sometimes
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
render-scale-nan|--render-scale: 'nan' is not a finite number|--render-scale nan
render-scale-zero|--render-scale: Value 0 not in range|--render-scale 0
seed-negative|--seed: '-1' is not a whole number; give a seed from 0 to 18446744073709551615|--seed -1
seed-huge|--seed: '18446744073709551616' is outside 0 to 18446744073709551615|--seed 18446744073709551616
seed-fraction|--seed: '1.5' is not a whole number|--seed 1.5
posts-zero|--autoplay-posts: '0' is outside 1 to 2147483647|--autoplay-posts 0
posts-huge|--autoplay-posts: '2147483648' is outside 1 to 2147483647|--autoplay-posts 2147483648
ROWS
expect seed-empty 2 "--seed: '' is not a whole number" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" --seed ""
expect seed-largest 0 "Ran 1 frames" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" --seed 18446744073709551615
expect empty-data-dir 2 "--data-dir is empty" -- "$bin" --headless --frames 1 --data-dir ""
expect fixed-dt-shortest 0 "Ran 2 frames, 0.002000 s" -- "$bin" --headless --frames 2 --fixed-dt 0.001 --data-dir "$tmp/data"
expect fixed-dt-longest 0 "Ran 2 frames, 2.000000 s" -- "$bin" --headless --frames 2 --fixed-dt 1 --data-dir "$tmp/data"
expect help 0 "--screenshot" -- "$bin" --help
expect help-script-example 0 "^  click-object Canvas/" -- "$bin" --help
for option in --script --dump-tree --window --render-scale --frame-stats; do
  expect "help$option" 0 "$option" -- "$bin" --help
done
expect headless-run 0 "Ran 5 frames" -- "$bin" --headless --frames 5 --fixed-dt 0.02 --data-dir "$tmp/data"
expect frame-stats 0 "^Frame times: 5 frames, median [0-9.]+ ms, p99 [0-9.]+ ms, worst after the first [0-9.]+ ms; page faults a frame: median [0-9]+, p99 [0-9]+; launch to first presented frame [0-9]+ ms; 3D scale 0.50 \(--render-scale\)$" -- "$bin" --headless --frames 5 --frame-stats --render-scale 0.5 --data-dir "$tmp/data"
# The 3D scale follows the frame time on the real clock, and stays put on a fixed one.
expect frame-stats-scale 0 "; 3D scale (1.00|0.85|0.70|0.55|0.50), chosen by the frame time \([0-9]+ changes\)$" -- "$bin" --headless --frames 40 --frame-stats --data-dir "$tmp/data"
expect frame-stats-fixed 0 "; 3D scale [0-9.]+ \(fixed for --fixed-dt\)$" -- "$bin" --headless --frames 5 --fixed-dt 0.02 --frame-stats --data-dir "$tmp/data"
# A log that is a pipe or a link: the run goes on without it, and nothing else is written.
mkdir -p "$tmp/piped" "$tmp/linked"
mkfifo "$tmp/piped/twinpost.log"
echo "the player's notes" > "$tmp/notes.txt"
ln -s "$tmp/notes.txt" "$tmp/linked/twinpost.log"
expect log-pipe 0 "twinpost.log: it is a pipe, not a regular file" -- timeout 20 "$bin" --headless --frames 2 --data-dir "$tmp/piped"
expect log-link 0 "twinpost.log: it is a symbolic link, which is never followed" -- "$bin" --headless --frames 2 --data-dir "$tmp/linked"
check log-link-target test "$(cat "$tmp/notes.txt")" = "the player's notes"
check log-file test -s "$tmp/data/twinpost.log"
# Whole frames of the fixed step: 12 s are 600 frames, and the picture at 10 s is taken after frame 500.
expect seconds-count-frames 0 "Ran 600 frames" -- "$bin" --headless --seconds 12 --fixed-dt 0.02 --data-dir "$tmp/data"
expect screenshot-on-time 0 "Screenshot .*shot.png at 10.000000 s" -- "$bin" --headless --frames 510 --fixed-dt 0.02 \
  --screenshot "$tmp/shot.png" --at 10 --data-dir "$tmp/data"

# No display: as a new user would try it on a server, nothing forced.
expect no-display 2 "no display.*--headless" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$bin" --frames 1 --data-dir "$tmp/data"
expect no-display-x11 2 "--headless" -- env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
  "$bin" --frames 1 --data-dir "$tmp/data"
# A driver the user picks is theirs, even one that shows nothing.
expect chosen-offscreen 0 "Ran 1 frames" -- env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen \
  "$bin" --frames 1 --data-dir "$tmp/data"

for bad in 12x 540x960x2 319x960 540x3841 abcx100 -540x960 540; do
  expect "window-$bad" 2 "^--window: .*(WIDTHxHEIGHT|320 to 3840)" -- \
    "$bin" --headless --frames 1 --data-dir "$tmp/data" --window "$bad"
done
for size in 320x320 3840x3840 1080x720; do
  expect "window-$size" 0 "Ran 2 frames" -- "$bin" --headless --frames 2 --data-dir "$tmp/data" --window "$size" \
    --screenshot "$tmp/$size.png"
  check "window-$size-picture" test "$(png_size "$tmp/$size.png")" = "$size"
done

expect dump-tree 0 "Ran 3 frames" -- "$bin" --headless --frames 3 --data-dir "$tmp/data" --dump-tree "$tmp/tree.json"
check dump-tree-members grep -qE '^    "objects": \[' "$tmp/tree.json"
expect dump-tree-unwritable 1 "--dump-tree: cannot write" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" \
  --dump-tree "$tmp/nowhere/tree.json"
# Files a run writes are written whole beside their place and renamed there;
# a pipe, a link or a device in that place is never opened, replaced or waited on.
mkdir -p "$tmp/outputs"
mkfifo "$tmp/outputs/pipe"
ln -s "$tmp/notes.txt" "$tmp/outputs/link"
for option in --dump-tree --screenshot; do
  expect "$option-pipe" 2 "^$option: .*/outputs/pipe is a pipe, not a regular file" -- timeout 20 "$bin" --headless \
    --frames 1 --data-dir "$tmp/data" "$option" "$tmp/outputs/pipe"
  expect "$option-link" 2 "^$option: .*/outputs/link is a symbolic link, not a regular file" -- "$bin" --headless \
    --frames 1 --data-dir "$tmp/data" "$option" "$tmp/outputs/link"
done
expect dump-tree-device 2 "^--dump-tree: /dev/null is a device" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" \
  --dump-tree /dev/null
check outputs-untouched test -p "$tmp/outputs/pipe" -a -L "$tmp/outputs/link" -a "$(cat "$tmp/notes.txt")" = "the player's notes"
printf 'dump %s\n' "$tmp/outputs/pipe" >"$tmp/dump-pipe.tps"
printf 'wait 0.1\nscreenshot %s\n' "$tmp/outputs/link" >"$tmp/shot-link.tps"
expect script-dump-pipe 2 "dump-pipe.tps:1: dump: .*pipe is a pipe, not a regular file" -- timeout 20 "$bin" --headless \
  --fixed-dt 0.02 --data-dir "$tmp/data" --script "$tmp/dump-pipe.tps"
expect script-screenshot-link 2 "shot-link.tps:2: screenshot: .*link is a symbolic link" -- "$bin" --headless \
  --fixed-dt 0.02 --data-dir "$tmp/data" --script "$tmp/shot-link.tps"
check dump-tree-no-leftovers test -z "$(find "$tmp" -name '*.tmp.*')"
expect script-unreadable 2 "cannot read the script: .*nothere.tps" -- "$bin" --headless --data-dir "$tmp/data" \
  --script "$tmp/nothere.tps"
printf 'wait 0.1\n' >"$tmp/short.tps"
expect script-with-autoplay 2 "--autoplay and --script" -- "$bin" --headless --data-dir "$tmp/data" --autoplay \
  --script "$tmp/short.tps"
expect script-ends-the-run 0 "Ran 6 frames" -- "$bin" --headless --fixed-dt 0.02 --data-dir "$tmp/data" \
  --script "$tmp/short.tps"
expect script-cut-short 1 "short.tps:1: wait: the run ended after --frames 2 before the script was over" -- \
  "$bin" --headless --fixed-dt 0.02 --frames 2 --data-dir "$tmp/data" --script "$tmp/short.tps"

echo "$((runs - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
