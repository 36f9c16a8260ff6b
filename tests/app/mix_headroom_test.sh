#!/usr/bin/env bash
# A stage played through a combo to its clear screen, heard through SDL's disk
# driver (the real mix; --headless would run silent): no sample of the mixed
# output reaches full scale, and the sound is really there.
#
#   mix_headroom_test.sh TWINPOST SOURCE_DIR
set -u
bin="$1"
src="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/data"
cp "$src/tests/scripts/fixtures/post1.json" "$tmp/data/QBPlayerSave.json"
cat >"$tmp/combo.tps" <<'SCRIPT'
wait-active TopStagePanel 12
match
match
match
wait-for Combo x 3 2
clear-stage
wait-active AdPanel 3
wait-for Where the heart stops 2
click No, thanks
wait-active Canvas/ClearPanel 2
wait 3
SCRIPT

# Not headless, so the sound device opens; the offscreen video driver needs no display.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/mix.raw" \
  "$bin" --fixed-dt 0.02 --seed 7 --scene StageScene1 --script "$tmp/combo.tps" --data-dir "$tmp/data" \
  >"$tmp/log.txt" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL the run ended with status $status:"
  tail -20 "$tmp/log.txt"
  exit 1
fi
if ! grep -q "ComboCount : 2" "$tmp/log.txt"; then
  echo "FAIL no combo was played:"
  tail -20 "$tmp/log.txt"
  exit 1
fi
if [ ! -s "$tmp/mix.raw" ]; then
  echo "FAIL the disk driver wrote nothing"
  exit 1
fi

# The output is 16-bit stereo: count the samples at full scale, find the peak.
read -r samples peak full < <(od -An -v -td2 -w2 "$tmp/mix.raw" |
  awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v; if (v >= 32767) n++} END {print NR, m + 0, n + 0}')
echo "samples $samples, peak $peak ($(awk -v p="$peak" 'BEGIN {printf "%.1f", 20 * log(p / 32768) / log(10)}') dBFS), at full scale $full"
if [ "$full" -ne 0 ]; then
  echo "FAIL $full samples at full scale"
  exit 1
fi
if [ "$peak" -lt 8000 ]; then
  echo "FAIL the recording is nearly silent (peak $peak)"
  exit 1
fi
echo "ok   no sample at full scale"
