# Three posts: one frame builds their tiles behind the start tile and logs
# the count once; forty posts fill the page and scroll.
# data: ../fixtures/posts3.json as QBPlayerSave.json
# args: --scene MainScene
# stderr: ^parent\.childCount - 1 : 3, pictures\.Count : 3$
wait-active Canvas/MainPanel 9
wait 0.1
expect 2480
expect 3
expect-active Canvas/MainPanel/Gallery/parent/picture(Clone)#3
expect-inactive Canvas/MainPanel/Gallery/parent/picture(Clone)#4
wait 0.2
screenshot menu_3_posts.png
