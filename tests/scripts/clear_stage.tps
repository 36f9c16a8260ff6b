# A stage played by hand: the first match wins 10 followers, the other pairs
# follow, and the cleared stage opens the reward screen.
# produces: cleared.json
# args: --scene StageScene1
wait-active TopStagePanel 12
expect Tutorial Stage!
match
wait-for 10 2
expect-not Post complete!
clear-stage
wait-active AdPanel 3
# The confetti first; the card with the bar pops in a second later.
wait-for Post complete! 2
expect-scene StageScene1
dump cleared.json
expect-file cleared.json scene "StageScene1"
