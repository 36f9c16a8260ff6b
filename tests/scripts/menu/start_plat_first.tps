# The post start screen before the first post: no post number, picture and
# figure of post 0; Boost Post opens StageScene0 one second later.
# args: --scene MainScene
wait-active Canvas/MainPanel 9
wait 0.1
click New post
expect-active Canvas/platStartUI
expect-file QBPlayerSave.json Posts 0
expect @UserName
expect-not Post 1
screenshot start_plat.png
click Boost Post
wait 0.5
expect-scene MainScene
wait 0.6
expect-scene StageScene0
