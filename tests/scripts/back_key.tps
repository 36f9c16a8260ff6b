# The phone's back key on a stage in play opens the pause screen, and over the
# pause screen it resumes, as its Resume does; it never quits from a stage.
# args: --scene StageScene1
wait-active TopStagePanel 12
key Escape
wait 0.5
expect-active PausePanel
expect Paused
dump paused.json
expect-file paused.json timeScale 0
key Escape
wait 0.5
expect-inactive PausePanel
dump resumed.json
expect-file resumed.json timeScale 1
key Escape
key Escape
key Escape
wait 1.5
expect-scene StageScene1
