# The largest post count a record holds: Boost Post opens its stage a second
# later, whose build index (5 + Posts) and "Post {0}" (Posts + 1) are past the
# 32-bit range and neither wraps.
# data: ../fixtures/posts_max.json as QBPlayerSave.json
wait-active Canvas/MainPanel 9
click New post
click Boost Post
wait 1.1
expect-scene StageScene2147483647
dump stage.json
expect-file stage.json buildIndex 2147483652
expect-file stage.json timeScale 1
wait-for "Post 2147483648" 12
