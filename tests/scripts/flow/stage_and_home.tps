# The whole road: intro, main scene, Boost Post into the stage of post
# twelve, pause and retry (the same stage, time scale back at 1), pause and
# home (the main panel at once, time scale 1).
# data: ../fixtures/posts12.json as QBPlayerSave.json
wait-active Canvas/MainPanel 9
click New post
click Boost Post
wait 1.1
expect-scene StageScene12
wait-active TopStagePanel 12
click-object Canvas/TopStagePanel/Header/PauseButton
expect-active PausePanel
dump paused.json
expect-file paused.json timeScale 0
click-object RetryButton
wait 0.1
expect-scene StageScene12
dump retried.json
expect-file retried.json timeScale 1
wait-active TopStagePanel 12
click-object Canvas/TopStagePanel/Header/PauseButton
click-object HomeButton
wait 0.1
expect-scene MainScene
expect-active Canvas/MainPanel
expect-inactive Canvas/IntroPanel
dump home.json
expect-file home.json timeScale 1
