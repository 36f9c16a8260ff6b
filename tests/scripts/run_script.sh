#!/usr/bin/env bash
# Runs one scenario script the way CTest does: headless, at a fixed 0.02 s
# frame time and seed 7, in a fresh data folder of its own (kept afterwards
# for a look), with that folder as the working directory, so a script's
# `dump` and `screenshot` files land beside the save file and `expect-file`
# reads them.
#
# The comment lines at the top of a script may set up and check the run:
#   # status: N                expected exit status (default 0)
#   # stderr: REGEX            the output must match (grep -E); may repeat
#   # data: FILE [as NAME]     copy FILE (relative to the script) into the data folder
#   # args: --scene StageScene12 ...   more command-line options
#   # produces: FILE           the run must leave this non-empty file in the data folder
#
# usage: run_script.sh TWINPOST SCRIPT DATA_DIR
set -u
bin="$1"
script="$2"
dir="$3"
here=$(dirname "$script")

rm -rf "$dir"
mkdir -p "$dir"

trim() { sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' <<<"$1"; }

want=0
patterns=()
args=()
produces=()
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    "#"*) ;;
    "") continue ;;
    *) break ;;  # the header ends with the first command
  esac
  body=$(trim "${line#\#}")
  value=$(trim "${body#*:}")
  case "$body" in
    status:*) want="$value" ;;
    stderr:*) patterns+=("$value") ;;
    args:*) read -ra more <<<"$value" && args+=("${more[@]}") ;;
    produces:*) produces+=("$value") ;;
    data:*)
      from="${value%% as *}"
      name=$(basename "$from")
      [ "$from" != "$value" ] && name="${value##* as }"
      if ! cp "$here/$from" "$dir/$name"; then
        echo "FAIL: the script's data file $from cannot be copied"
        exit 1
      fi
      ;;
  esac
done <"$script"

cd "$dir" || exit 1
out=$("$bin" --headless --fixed-dt 0.02 --seed 7 --data-dir "$dir" "${args[@]}" --script "$script" 2>&1)
status=$?

fails=0
if [ "$status" -ne "$want" ]; then
  echo "FAIL: exit status $status, want $want"
  fails=$((fails + 1))
fi
for p in "${patterns[@]}"; do
  if ! grep -qE -e "$p" <<<"$out"; then
    echo "FAIL: the output does not match: $p"
    fails=$((fails + 1))
  fi
done
for f in "${produces[@]}"; do
  if [ ! -s "$dir/$f" ]; then
    echo "FAIL: the run left no $f in the data folder"
    fails=$((fails + 1))
  fi
done
if [ "$fails" -ne 0 ]; then
  echo "---- output of $(basename "$script"):"
  grep -v '^ALSA' <<<"$out" | tail -40
  exit 1
fi
echo "ok $(basename "$script")"
