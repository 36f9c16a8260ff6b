# Forty posts: the page shows the newest first and the gallery scrolls.
# data: ../fixtures/posts40.json as QBPlayerSave.json
# args: --scene MainScene
# stderr: ^parent\.childCount - 1 : 40, pictures\.Count : 40$
wait-active Canvas/MainPanel 9
wait 0.1
expect 48210
expect 40
wait 0.3
screenshot menu_40_posts.png
drag 540,1500 to 540,700
wait 0.5
screenshot menu_40_scrolled.png
