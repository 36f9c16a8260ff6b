# Clear a post, say "No, thanks" at the multiplier and quit at once: the save
# already holds the new post and its like entry, one entry per post.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
# produces: declined.png
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
expect-file QBPlayerSave.json Posts 2
wait-for Where the heart stops 2
click No, thanks
wait-active Canvas/ClearPanel 1
expect-inactive AdPanel
expect @ lunoxa
expect-file QBPlayerSave.json Posts 2
expect-file QBPlayerSave.json /LikeScore/0 40
expect-file QBPlayerSave.json /LikeScore/1 73
wait-for Like By lunoxa and 73 others 4
screenshot declined.png
