#!/usr/bin/env bash
# The whole-game bot, in three parts that CTest runs side by side:
#   seeds    the same seed gives the same run (taps, log and save), another seed another
#   idle     with nothing matched it goes through the fail screen, its ads and retries
#   checked  the soak checks of a run find no fault
# Usage: bot_test.sh TWINPOST PART
set -u
bin="$1"
part="$2"
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL $1"
  fails=$((fails + 1))
}

run() {  # run NAME ARGS...: a headless bot run in its own data folder
  local name="$1"
  shift
  mkdir -p "$tmp/$name"
  "$bin" --headless --fixed-dt 0.02 --window 320x568 --data-dir "$tmp/$name" "$@" >"$tmp/$name/out.txt" 2>&1
  echo $? >"$tmp/$name/status"
}

case "$part" in
seeds)
  # Same seed, same run; the ads cycle through their modes after each post.
  # The three runs go at once: each is a process of its own.
  args=(--seed 9 --autoplay-posts 1 --autoplay-mistakes 0.3 --ads-cycle --seconds 300)
  run same1 "${args[@]}" &
  run same2 "${args[@]}" &
  run other --seed 10 --autoplay-posts 1 --autoplay-mistakes 0.3 --seconds 300 &
  wait
  # Lines that measure the wall clock ("... in 14 ms") are left out.
  for f in status out.txt QBPlayerSave.json twinpost.log; do
    cmp -s <(grep -v ' ms$' "$tmp/same1/$f") <(grep -v ' ms$' "$tmp/same2/$f") || fail "two runs with one seed differ in $f"
  done
  [ "$(cat "$tmp/same1/status")" = 0 ] || fail "--autoplay-posts 1 ended with status $(cat "$tmp/same1/status")"
  grep -q "autoplay: 1 posts published" "$tmp/same1/out.txt" || fail "the run did not publish its post"
  grep -qE "taps: .*StartPlatButton .*BoostPostButton .*(NoThankButton|ADButton)" "$tmp/same1/out.txt" ||
    fail "the bot did not go from the main menu through the post start screen to the multiplier"
  # Another seed plays another run.
  cmp -s <(grep -v ' ms$' "$tmp/same1/twinpost.log") <(grep -v ' ms$' "$tmp/other/twinpost.log") &&
    fail "two seeds gave the same run"
  ;;
idle)
  # Nothing matched: the countdown runs out, the bot takes the +60 s ads (some
  # skipped) and retries, and a run that publishes nothing ends with status 3.
  # The first skipped ad closes at about 95 s of this run.
  run idle --seed 3 --scene StageScene1 --autoplay-idle --autoplay-posts 1 --seconds 110
  grep -q "taps: .*ReStartButton" "$tmp/idle/out.txt" || fail "the idle bot never paused and went on"
  grep -q "taps: .*Addbutton" "$tmp/idle/out.txt" || fail "the idle bot never asked for 60 s more"
  grep -q "taps: .*CloseButton" "$tmp/idle/out.txt" || fail "the idle bot never closed an ad"
  [ "$(cat "$tmp/idle/status")" = 3 ] || fail "a run short of its posts ended with status $(cat "$tmp/idle/status"), not 3"
  ;;
checked)
  # The soak checks of a short run hold. With this seed the post is paid for
  # with the ad: the run ends on the clear screen once the ad is closed, after
  # the last post's checks.
  run checked --seed 7 --autoplay-posts 1 --autoplay-mistakes 0.2 --ads-cycle --seconds 300 \
    --soak-report "$tmp/checked.jsonl"
  [ "$(cat "$tmp/checked/status")" = 0 ] || fail "the checked run ended with status $(cat "$tmp/checked/status")"
  grep -q '"fault"' "$tmp/checked.jsonl" && fail "soak faults: $(grep '"fault"' "$tmp/checked.jsonl")"
  grep -q "taps: .*ADButton" "$tmp/checked/out.txt" || fail "the checked run did not take the ad"
  grep -q '"saved":"clear screen"' "$tmp/checked.jsonl" || fail "the last post's clear screen was not checked"
  grep -q '"summary":true' "$tmp/checked.jsonl" || fail "the report has no summary"
  ;;
*)
  echo "usage: bot_test.sh TWINPOST seeds|idle|checked" >&2
  exit 2
  ;;
esac

if [ "$fails" -ne 0 ]; then
  echo "$fails checks failed"
  exit 1
fi
echo "bot ($part): every check held"
