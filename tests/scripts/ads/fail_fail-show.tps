# With `--ads fail-show` the fail screen's ad pays nothing: the screen stays as it
# was, nothing covers it, and Retry still starts the stage again.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1 --ads fail-show
wait-active TopStagePanel 12
wait-active FailPanel 90
click +60 s
wait 2
expect-inactive AdOverlay
expect-active FailPanel
click Retry
wait-inactive FailPanel 2
expect-scene StageScene1
wait-active TopStagePanel 12
