#!/usr/bin/env bash
# The command line's answers to bad input: a clear message and status 2.
set -u
bin="$1"
fails=0
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT

expect() {  # expect NAME STATUS PATTERN -- command...
  local name="$1" want="$2" pattern="$3"
  shift 4
  local out status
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
expect bad-ads-mode 2 "no-fill, close-early" -- "$bin" --headless --frames 1 --data-dir "$tmp/data" --ads sometimes
expect help 0 "--screenshot" -- "$bin" --help
expect headless-run 0 "Ran 5 frames" -- "$bin" --headless --frames 5 --fixed-dt 0.02 --data-dir "$tmp/data"
[ -s "$tmp/data/twinpost.log" ] || { echo "FAIL log-file: no log in the data folder"; fails=$((fails + 1)); }

echo "$((8 - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
