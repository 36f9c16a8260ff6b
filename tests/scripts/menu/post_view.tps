# Posts keep their likes: every tile of the gallery shows its post's likes
# from the record, and a tap on one opens the post: its picture, "Post {n}"
# and its likes. A tap beside the card closes it; so does the back key.
# data: ../fixtures/posts3.json as QBPlayerSave.json
# args: --scene MainScene
# produces: post_view.png
# produces: gallery_likes.png
wait-active Canvas/MainPanel 9
wait 0.5
screenshot gallery_likes.png
# In view order the tiles are posts 3, 2 and 1, with 120, 110 and 100 likes.
expect 120
expect 110
expect 100
click-object Canvas/MainPanel/Gallery/parent/picture(Clone)#2
wait-active Canvas/postView 1
expect Post 2
expect-active Canvas/postView/Card/likesRow
wait 0.5
screenshot post_view.png
# Beside the card: it closes.
click-at 540,80
expect-inactive Canvas/postView
click-object Canvas/MainPanel/Gallery/parent/picture(Clone)#1
wait-active Canvas/postView 1
expect Post 3
# On the card itself nothing happens.
wait 0.5
click-at 540,700
expect-active Canvas/postView
key Escape
wait 0.2
expect-inactive Canvas/postView
expect-scene MainScene
