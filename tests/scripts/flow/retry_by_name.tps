# Retry reloads the stage that is active, by its own name, whatever Posts
# says: StageScene3 stays StageScene3 for a player with twelve posts.
# data: ../fixtures/posts12.json as QBPlayerSave.json
# args: --scene StageScene3
wait-active TopStagePanel 12
click-object Canvas/TopStagePanel/Header/PauseButton
expect-active PausePanel
click-object RetryButton
wait 0.1
expect-scene StageScene3
dump retried.json
expect-file retried.json buildIndex 8
expect-file retried.json timeScale 1
