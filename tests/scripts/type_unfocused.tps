# Typing needs a field with the keyboard: on the stage there is none, so
# the text goes nowhere and the script says why.
# status: 1
# stderr: type_unfocused\.tps:6: type: no input field has the keyboard \(click one first\)
wait-active TopStagePanel 12
type lunoxa
