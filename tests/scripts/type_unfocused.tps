# Typing needs a field with the keyboard: on the stage there is none, so
# the text goes nowhere and the script says why.
# status: 1
# stderr: type_unfocused\.tps:7: type: no input field has the keyboard \(click one first\)
# args: --scene StageScene1
wait-active TopStagePanel 12
type lunoxa
