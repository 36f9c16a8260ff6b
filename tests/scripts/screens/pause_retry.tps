# Followers won, then pause and retry: the stage starts over from the saved
# record and the followers won before the pause are gone.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
wait-active TopStagePanel 12
match
wait-for 10 2
click-object Canvas/TopStagePanel/Header/PauseButton
click Retry
wait-inactive TopStagePanel 2
wait-active TopStagePanel 12
expect-not 10
expect-file QBPlayerSave.json FollowerScore 0
expect-file QBPlayerSave.json TotalScore 500
