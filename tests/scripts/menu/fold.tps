# Coming home folds the followers of the last stage into the total: 500 and
# 120 pending make 620, shown, saved and logged. With no post yet the post
# count reads "-" and the gallery holds the start tile alone.
# data: ../fixtures/fold.json as QBPlayerSave.json
# args: --scene MainScene
# stderr: ^620$
wait-active Canvas/MainPanel 9
wait 0.1
expect 620
expect-file QBPlayerSave.json TotalScore 620
expect-file QBPlayerSave.json FollowerScore 0
expect -
expect-active Canvas/MainPanel/Gallery/parent/startPost
expect-inactive Canvas/MainPanel/Gallery/parent/picture(Clone)
expect @lunoxa
screenshot menu_0_posts.png
