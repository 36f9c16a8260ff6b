# Four posts made: the screen offers "Post 5"; Back within the second after
# Boost Post closes it and no stage loads; Boost Post again loads StageScene4.
# data: ../fixtures/posts4.json as QBPlayerSave.json
# args: --scene MainScene
wait-active Canvas/MainPanel 9
wait 0.1
click-object Canvas/MainPanel/Gallery/parent/startPost
expect Post 5
click Boost Post
wait 0.5
click Back
expect-inactive Canvas/platStartUI
wait 1
expect-scene MainScene
click New post
click Boost Post
wait 1.1
expect-scene StageScene4
