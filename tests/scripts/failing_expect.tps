# A check that does not hold ends the run with status 1, naming the line,
# what was asked and what the screen shows instead.
# status: 1
# stderr: failing_expect\.tps:9: expect: no visible label shows "Game over"; visible labels: .*"Tutorial Stage!"
# args: --scene StageScene1
wait-active TopStagePanel 12
expect Tutorial Stage!
# The stage has only just begun.
expect Game over
wait 1
