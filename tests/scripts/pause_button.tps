# The pause button works while play runs: the press reaches it through the
# pointer, the game stops (time scale 0) and the pause card shows, and the
# script's own waits go on in unscaled time while game time stands still.
# produces: paused.json
# args: --scene StageScene1
wait-active TopStagePanel 12
expect-inactive PausePanel
click-object Canvas/TopStagePanel/Header/PauseButton
expect-active PausePanel
expect Paused
dump paused.json
expect-file paused.json timeScale 0
expect-file paused.json gameTime 9.04
wait 3
dump later.json
expect-file later.json gameTime 9.04
expect-file later.json unscaledTime 12.04
expect-active PausePanel
