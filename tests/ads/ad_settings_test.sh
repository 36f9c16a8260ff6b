#!/usr/bin/env bash
# The ad settings' check at configure time: good values pass, each kind of
# malformed value stops with a message that names the setting.
set -u
cmake_bin="$1" script="$2" prefix="$3"
fails=0
ok_i="${prefix}1234567890123456/0000000001"
ok_r="${prefix}1234567890123456/0000000002"
ok_d="0123456789ABCDEF0123456789ABCDEF"

expect() {  # expect NAME STATUS PATTERN INTERSTITIAL REWARD DEVICE
  local name="$1" want="$2" pattern="$3" out status
  out=$("$cmake_bin" -DTP_ADSDK_PUBLISHER_PREFIX="$prefix" -DTP_AD_INTERSTITIAL_ID="$4" \
    -DTP_AD_REWARD_ID="$5" -DTP_AD_TEST_DEVICE_ID="$6" -P "$script" 2>&1)
  status=$?
  if { [ "$want" -eq 0 ] && [ "$status" -ne 0 ]; } || { [ "$want" -ne 0 ] && [ "$status" -eq 0 ]; } ||
    ! grep -qE -e "$pattern" <<<"$out"; then
    echo "FAIL $name: status $status, output:"
    echo "$out" | head -10
    fails=$((fails + 1))
  else
    echo "ok   $name"
  fi
}

expect good 0 "" "$ok_i" "$ok_r" "$ok_d"
expect short-publisher 1 "TP_AD_INTERSTITIAL_ID is .${prefix}123456789012345/" "${prefix}123456789012345/0000000001" "$ok_r" "$ok_d"
expect long-unit 1 "TP_AD_REWARD_ID is" "$ok_i" "${prefix}1234567890123456/00000000021" "$ok_d"
expect other-prefix 1 "TP_AD_INTERSTITIAL_ID is 'pub-" "pub-1234567890123456/0000000001" "$ok_r" "$ok_d"
expect two-publishers 1 "share one publisher" "$ok_i" "${prefix}6543210987654321/0000000002" "$ok_d"
expect lower-case-device 1 "TP_AD_TEST_DEVICE_ID is .0123456789abcdef" "$ok_i" "$ok_r" "0123456789abcdef0123456789abcdef"
expect short-device 1 "31 digits" "$ok_i" "$ok_r" "0123456789ABCDEF0123456789ABCDE"

echo "$((7 - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
