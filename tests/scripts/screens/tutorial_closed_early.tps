# The tutorial's close button sits on the hint card: there is none before the
# hint is up, and once it shows it closes the tutorial. The tutorial stage
# shows no timed-stage tip: it has no countdown.
# args: --scene StageScene0
wait 2
expect-active Tutorial
expect-inactive Canvas/Tutorial/Hint/Caption/ClosedTutorialButton
wait-active TopStagePanel 12
expect-not Match them all before the time runs out
wait-for Drag a character into the zone 2
click-object Canvas/Tutorial/Hint/Caption/ClosedTutorialButton
expect-inactive Tutorial
