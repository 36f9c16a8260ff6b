# A landscape window: the canvas keeps its 9:16 shape in the middle, and a
# press still finds the pause button.
# args: --scene StageScene1 --window 1280x720
# produces: landscape.png
wait-active TopStagePanel 12
click-object Canvas/TopStagePanel/Header/PauseButton
expect-active PausePanel
screenshot landscape.png
