# Pause, wait, resume: the countdown stands still while paused and runs on
# from where it stopped.
# args: --scene StageScene1
# produces: paused.png
# produces: before.json
# produces: during.json
# produces: after.json
wait-active TopStagePanel 12
wait 2
click-object Canvas/TopStagePanel/Header/PauseButton
expect Paused
expect Posts 0
dump before.json
screenshot paused.png
wait 3
dump during.json
# Game time and the countdown bar (object 15 of the tree) stand still.
expect-file during.json gameTime 11.04
expect-file before.json /objects/15/path "Canvas/TimerFrame/TimerBar"
expect-file before.json /objects/15/fillAmount 0.9725
expect-file during.json /objects/15/fillAmount 0.9725
click Resume
expect-inactive PausePanel
wait 1
dump after.json
expect-file after.json timeScale 1
expect-file after.json gameTime 12.04
expect-file after.json /objects/15/fillAmount 0.9590000000000001
