# The back key over a rewarded ad asks before it forfeits, as its Skip does,
# and over that question it keeps watching, as its Keep watching does; the
# ad then pays as usual (x2 of 73 followers with this seed).
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
wait-for Get X2 10
click Get X2
wait-active AdOverlay 3
key Escape
wait 0.2
expect-active AdOverlay/ForfeitQuestion
key Escape
wait 0.2
expect-inactive AdOverlay/ForfeitQuestion
expect-active AdOverlay
wait-for Reward earned 8
key Escape
wait 0.5
expect-inactive AdOverlay
wait-for 146 others 3
