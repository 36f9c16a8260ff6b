# Followers won, then pause and home: the main menu banks them into the
# total and saves, unlike the fail screen's home.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
wait-active TopStagePanel 12
match
wait-for 10 2
click-object Canvas/TopStagePanel/Header/PauseButton
wait-active PausePanel 2
click-object HomeButton
wait-active MainPanel 5
expect-scene MainScene
wait-for 510 2
expect-file QBPlayerSave.json FollowerScore 0
expect-file QBPlayerSave.json TotalScore 510
