# The smallest window, a square: a tap at the pause button's place on the
# 1080 x 1920 canvas still lands on it.
# args: --scene StageScene1 --window 320x320
# produces: square.png
wait-active TopStagePanel 12
click-at 945,145
expect-active PausePanel
screenshot square.png
