# The pointer slides, slows and stops in a zone (the second, x4, with this
# seed); the ad button then offers four times the stage's 73 followers.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
# produces: multiplier.png
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
wait-for Get X5 2
wait-for Get X 8
wait-for 292 6
expect Get X4
screenshot multiplier.png
