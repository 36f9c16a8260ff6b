# A player with twelve posts: from the main panel the post start card's
# Boost Post opens the stage of post twelve, StageScene12, one second later,
# at time scale 1.
# data: ../fixtures/posts12.json as QBPlayerSave.json
wait-active Canvas/MainPanel 9
click New post
expect-active Canvas/platStartUI
click Boost Post
wait 1.1
expect-scene StageScene12
dump stage.json
expect-file stage.json buildIndex 17
expect-file stage.json timeScale 1
wait-for "Post 13" 12
