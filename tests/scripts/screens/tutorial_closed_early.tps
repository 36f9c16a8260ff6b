# Closing the tutorial before its hint is due: the hint never shows.
# args: --scene StageScene0
wait 2
expect-active Tutorial
click-object Canvas/Tutorial/ClosedTutorialButton
expect-inactive Tutorial
wait-active TopStagePanel 12
wait 3
expect-not Drag a character into the zone
