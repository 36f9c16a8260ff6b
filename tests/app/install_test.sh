#!/usr/bin/env bash
# The installed game: `cmake --install` into a fresh prefix, then a headless
# frame run from an unrelated folder reads the installed files, not the build's.
set -u
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL $1"
  exit 1
}

cmake --install "$build" --prefix "$tmp/prefix" > "$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; fail "install"; }
bin="$tmp/prefix/bin/twinpost"
[ -x "$bin" ] || fail "no executable at $bin"
[ -f "$tmp/prefix/share/twinpost/assets/manifest.json" ] || fail "no assets installed"
[ -f "$tmp/prefix/share/twinpost/data/stages.json" ] || fail "no stage table installed"

# Moved after installing, and started from elsewhere: it still finds its files.
mv "$tmp/prefix" "$tmp/moved"
mkdir -p "$tmp/elsewhere" "$tmp/data"
cd "$tmp/elsewhere" || fail "cd"
out=$("$tmp/moved/bin/twinpost" --headless --frames 1 --fixed-dt 0.02 --data-dir "$tmp/data" 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "$out" | head -20; fail "headless frame: status $status"; }
grep -q "Ran 1 frames" <<<"$out" || { echo "$out" | head -20; fail "no frame ran"; }
grep -q "Game files: $tmp/moved/share/twinpost/assets" "$tmp/data/twinpost.log" ||
  { head -5 "$tmp/data/twinpost.log"; fail "the installed files were not the ones read"; }

echo "ok   installed game runs from $tmp/moved"
