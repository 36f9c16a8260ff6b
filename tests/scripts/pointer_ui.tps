# Presses on the pause button as a finger makes them: a press that slides
# off the button before it lets go does not pause; a tap at the button's
# place on the 1080 x 1920 canvas does.
# args: --scene StageScene1
wait-active TopStagePanel 12
drag Canvas/TopStagePanel/Header/PauseButton to 540,1000
wait 0.5
expect-inactive PausePanel
click-at 945,145
expect-active PausePanel
