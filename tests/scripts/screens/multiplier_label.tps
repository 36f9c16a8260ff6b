# The pointer slides, slows and stops in a zone (an outer one, x2, with this
# seed); the ad button then offers twice the stage's 73 followers.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
# produces: multiplier.png
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
wait-for Get X5 2
wait-for Get X 8
wait-for 146 6
expect Get X2
screenshot multiplier.png
