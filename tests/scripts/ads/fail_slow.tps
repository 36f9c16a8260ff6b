# With `--ads slow` the fail screen's ad plays to its end: its reward adds
# 60 s, closes the screen and the stage runs again.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1 --ads slow
# produces: resumed.json
wait-active TopStagePanel 12
wait-active FailPanel 90
click +60 s
wait-active AdOverlay 1
wait-for Close 6
click-object AdOverlay/CloseButton
wait-inactive FailPanel 2
expect-inactive AdOverlay
dump resumed.json
expect-file resumed.json timeScale 1
