# The ad test scene driven by its buttons, as a tester would: the first panel
# initialises the SDK and requests a rewarded ad; once it has loaded the status
# line reads in Hangul and the show button takes presses; the shown ad covers
# the scene and its buttons, pays its reward when its 5 s countdown ends, and
# closes; the panel reports the reward.
# args: --scene AdTest
# produces: watched.json
expect-scene AdTest
expect-inactive AdOverlay
click-object Canvas/GoogleAD/InitButton
click-object Canvas/GoogleAD/RequestRewardButton
wait-for 리워드 광고 출력 2
click-object Canvas/GoogleAD/rewardButton
wait-active AdOverlay 1
expect Skip
wait-for Close 6
wait-for received for 1 Reward 0.5
click-object AdOverlay/CloseButton
wait 0.2
expect-inactive AdOverlay
expect-not Skip
dump watched.json
