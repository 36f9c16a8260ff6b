# The phone's back key: one press leaves the player on the stage; a second
# press within a second closes the game, which ends the run as asked.
# stderr: the game quit during its last command
# args: --scene StageScene1
wait-active TopStagePanel 12
key Escape
wait 1.5
expect-scene StageScene1
expect-active TopStagePanel
key Escape
key Escape
wait 2
