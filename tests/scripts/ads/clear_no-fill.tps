# With `--ads no-fill` the multiplier screen's ad pays nothing: the screen stays
# as it was, nothing covers it, and "No, thanks" still leads to the clear screen.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1 --ads no-fill
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
# The pointer stops in an x2 zone with this seed: twice 73 followers.
wait-for 146 16
click Get X2
wait 2
expect-inactive AdOverlay
expect-active AdPanel
click No, thanks
wait-active Canvas/ClearPanel 2
