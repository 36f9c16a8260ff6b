# With `--ads fill` the multiplier screen's ad plays to its end: its reward
# books twice the likes, closes the screen and the clear screen follows.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1 --ads fill
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
# The pointer stops in an x2 zone with this seed: twice 73 followers.
wait-for 146 16
click Get X2
wait-active AdOverlay 1
wait-for Close 6
click-object AdOverlay/CloseButton
wait-active Canvas/ClearPanel 2
expect-inactive AdPanel
expect-inactive AdOverlay
expect-file QBPlayerSave.json /LikeScore/1 146
