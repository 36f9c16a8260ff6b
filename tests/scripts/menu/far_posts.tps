# Posts past the listed 5000 are read through the catalogues' rule on every
# screen: the post start screen offers the coming post's picture and what its
# 40 pairs can win at most (5743), and the gallery opens with the newest post
# on top, its tile opening the post view.
# args: --scene MainScene --debug
# produces: far.png
wait-active Canvas/MainPanel 9
click Debug
click-object Canvas/debugUI/Card/NumberField
type 5000
click Set posts
click Exit
wait-active Canvas/MainPanel 3
expect-file QBPlayerSave.json Posts 5000
click New post
expect Post 5001
expect 5743
expect-not -
click Back
click-object Canvas/MainPanel/Gallery/parent/picture(Clone)#1
wait-active Canvas/postView 1
expect Post 5000
key Escape
click Debug
click-object Canvas/debugUI/Card/NumberField
type 5001
click Set posts
click Exit
wait-active Canvas/MainPanel 3
click New post
expect Post 5002
expect 5743
click Back
click-object Canvas/MainPanel/Gallery/parent/picture(Clone)#1
wait-active Canvas/postView 1
expect Post 5001
key Escape
click Debug
click-object Canvas/debugUI/Card/NumberField
type 100000
click Set posts
click Exit
wait-active Canvas/MainPanel 3
click New post
expect Post 100001
expect 5743
wait 0.5
screenshot far.png
click Back
click-object Canvas/MainPanel/Gallery/parent/picture(Clone)#1
wait-active Canvas/postView 1
expect Post 100000
