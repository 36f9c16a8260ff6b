# The clear screen's next post opens the post start screen over the stage: it
# offers the following post, and Boost Post opens its stage a second later.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
wait-for Where the heart stops 2
click No, thanks
wait-active Canvas/ClearPanel 1
wait 4
click Next post
wait-active Canvas/PlatStartPanel 2
expect Post 3
expect @lunoxa
screenshot start_plat_stage.png
click Boost Post
wait 1.1
expect-scene StageScene2
