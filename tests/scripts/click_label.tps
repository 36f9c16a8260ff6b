# A label that belongs to no button cannot be clicked: the stage's title is
# only text, so the click fails, naming the labels a player can see.
# status: 1
# stderr: click_label\.tps:8: click: no active button shows "Tutorial Stage!"; visible labels: .*"Tutorial Stage!"
# args: --scene StageScene1
wait-active TopStagePanel 12
expect Tutorial Stage!
click Tutorial Stage!
