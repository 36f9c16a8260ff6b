# How the offline network answers comes from the command line, and a script
# may change it: with `--ads no-fill` a requested rewarded ad never loads, so
# the status line stays as it was; after `ads fill` the next request loads, the
# line reads in Hangul and the show button brings up the ad.
# args: --scene AdTest --ads no-fill
click-object Canvas/GoogleADTest/InitButton
click-object Canvas/GoogleADTest/RequestRewardButton
wait 1
expect-not 리워드 광고 출력
ads fill
click-object Canvas/GoogleADTest/RequestRewardButton
wait-for 리워드 광고 출력 2
click-object Canvas/GoogleADTest/rewardButton
wait-active AdOverlay 1
