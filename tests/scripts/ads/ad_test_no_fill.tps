# With a network that fills nothing (`ads no-fill`), a requested rewarded ad
# never loads: the panel's show button stays off, so pressing it is refused.
# args: --scene AdTest
# status: 1
# stderr: ad_test_no_fill.tps:10: click-object: Canvas/GoogleADTest/rewardButton is not interactable
ads no-fill
click-object Canvas/GoogleADTest/InitButton
click-object Canvas/GoogleADTest/RequestRewardButton
wait 1
click-object Canvas/GoogleADTest/rewardButton
