# The tutorial stage: right after play starts a hand drags a character into
# the zone. Paused before the hint is due, its game-time delay stands still.
# Once the first pair is matched the hint leaves the zone free: the hand that
# loops over it goes; the card above the zone, with its close button, stays.
# args: --scene StageScene0
# produces: hint.png
# produces: hint_after_match.png
wait-active TopStagePanel 12
click-object Canvas/TopStagePanel/Header/PauseButton
wait 3
expect-not Drag a character into the zone
click Resume
wait-for Drag a character into the zone 2
expect-active Canvas/Tutorial/Hint/Hand
wait 0.8
screenshot hint.png
match
wait 0.3
expect-inactive Canvas/Tutorial/Hint/Hand
expect Drag a character into the zone
screenshot hint_after_match.png
