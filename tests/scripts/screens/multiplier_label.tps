# The heart slides, slows and stops in a zone; while it slides the ad button
# offers "Get X?" with no figure, and once it stops the zone's multiplier of
# the stage's 73 followers (with this seed, x2: 146).
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
# produces: multiplier.png
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
wait-for Get X? 2
wait 1.5
screenshot sliding.png
expect Get X?
wait-for Get X2 8
expect 146
screenshot multiplier.png
