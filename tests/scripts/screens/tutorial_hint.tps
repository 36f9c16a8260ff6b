# The tutorial stage: right after play starts a hand drags a character into
# the zone. Paused before the hint is due, its game-time delay stands still.
# args: --scene StageScene0
# produces: hint.png
wait-active TopStagePanel 12
click-object Canvas/TopStagePanel/Header/PauseButton
wait 3
expect-not Drag a character into the zone
click Resume
wait-for Drag a character into the zone 2
wait 0.8
screenshot hint.png
