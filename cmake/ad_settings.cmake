# The ad settings the game is built with: two ad unit ids of the stand-in
# network (its publisher prefix, 16 publisher digits, "/", 10 unit digits, one
# publisher for both) and one test device id (32 upper-case hex digits).
# A malformed value stops the configure step with a message saying why.
#
# Run as a script it checks values given with -D:
#   cmake -DTP_ADSDK_PUBLISHER_PREFIX=... -DTP_AD_INTERSTITIAL_ID=... \
#         -DTP_AD_REWARD_ID=... -DTP_AD_TEST_DEVICE_ID=... -P cmake/ad_settings.cmake

cmake_policy(VERSION 3.25)

# Checks one ad unit id; sets `out` to its publisher number.
function(_tp_check_ad_unit setting value prefix out)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" escaped "${prefix}")
  string(REPEAT "[0-9]" 16 publisher)
  string(REPEAT "[0-9]" 10 unit)
  if(NOT value MATCHES "^${escaped}(${publisher})/${unit}$")
    message(FATAL_ERROR "${setting} is '${value}': an ad unit id is the network's prefix '${prefix}', "
                        "16 digits, a slash and 10 digits, for example ${prefix}1234567890123456/1234567890")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(tp_check_ad_settings prefix interstitial reward device)
  _tp_check_ad_unit(TP_AD_INTERSTITIAL_ID "${interstitial}" "${prefix}" publisher_TP_AD_INTERSTITIAL_ID)
  _tp_check_ad_unit(TP_AD_REWARD_ID "${reward}" "${prefix}" publisher_TP_AD_REWARD_ID)
  if(NOT publisher_TP_AD_INTERSTITIAL_ID STREQUAL publisher_TP_AD_REWARD_ID)
    message(FATAL_ERROR "TP_AD_INTERSTITIAL_ID and TP_AD_REWARD_ID must share one publisher number "
                        "(${publisher_TP_AD_INTERSTITIAL_ID} and ${publisher_TP_AD_REWARD_ID})")
  endif()
  if(NOT device MATCHES "^[0-9A-F]+$")
    message(FATAL_ERROR "TP_AD_TEST_DEVICE_ID is '${device}': a test device id is 32 upper-case hexadecimal digits")
  endif()
  string(LENGTH "${device}" length)
  if(NOT length EQUAL 32)
    message(FATAL_ERROR "TP_AD_TEST_DEVICE_ID is '${device}' (${length} digits): a test device id is 32 upper-case "
                        "hexadecimal digits")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tp_check_ad_settings("${TP_ADSDK_PUBLISHER_PREFIX}" "${TP_AD_INTERSTITIAL_ID}" "${TP_AD_REWARD_ID}"
                       "${TP_AD_TEST_DEVICE_ID}")
endif()
