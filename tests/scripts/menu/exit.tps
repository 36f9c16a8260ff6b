# Quit game saves and ends the run.
# data: ../fixtures/fold.json as QBPlayerSave.json
# args: --scene MainScene
# stderr: ^620$
# produces: QBPlayerSave.json
wait-active Canvas/MainPanel 9
wait 0.1
click-object Canvas/MainPanel/Header/OptionButton
click Quit game
