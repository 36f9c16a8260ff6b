# First-time tips, once per player: the first stage against the clock says
# "Match them all before the time runs out" as play starts, the first
# multiplier "Stop the heart on a big number, then watch an ad to multiply
# your likes". They are kept as shown in the device settings, beside the save
# and not in it, and the next stage and multiplier show neither.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
# produces: tip_stage.png
# produces: tip_multiplier.png
wait-active TopStagePanel 12
wait-for Match them all before the time runs out 1
expect-file DeviceSettings.json /tipsShown/0 "timedStage"
wait 0.3
screenshot tip_stage.png
wait 5
expect-not Match them all before the time runs out
clear-stage
wait-active AdPanel 3
wait-for Stop the heart on a big number, then watch an ad to multiply your likes 2
expect-file DeviceSettings.json /tipsShown/1 "multiplier"
wait 0.5
screenshot tip_multiplier.png
expect-file QBPlayerSave.json Posts 2
wait-for Get X 10
click No, thanks
wait-for Next post 3
click Next post
click Boost Post
wait 1.1
expect-scene StageScene2
wait-active TopStagePanel 12
wait 0.5
expect-not Match them all before the time runs out
clear-stage
wait-active AdPanel 3
wait 1.5
expect-not Stop the heart on a big number
