# The countdown runs out: the fail card offers 60 s more for an ad. The ad
# plays to its end, the stage runs again and the bar measures the longer total.
# A double tap on the ad's Close: the second tap lands on the pause button
# under it, and is let go, so the stage runs on unpaused.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
# produces: failed.png
# produces: rewarded.json
wait-active TopStagePanel 12
wait-active FailPanel 90
expect Time's up!
expect +60 s
screenshot failed.png
click +60 s
wait-inactive FailPanel 10
expect-active TopStagePanel
wait 0.5
dump rewarded.json
expect-file rewarded.json timeScale 1
# The bar (object 15 of the tree) shows about 60 s left of 74.1 + 60.
expect-file rewarded.json /objects/15/path "Canvas/TimerFrame/TimerBar"
expect-file rewarded.json /objects/15/fillAmount 0.44730000000000003
wait-for Close 3
double-click Close
wait 0.5
expect-inactive AdOverlay
expect-inactive PausePanel
dump closed.json
expect-file closed.json timeScale 1
