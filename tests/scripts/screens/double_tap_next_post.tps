# A double tap on the clear screen's "Next post": the second tap lands where
# the post start card's "Boost Post" comes up, and is let go, so no stage
# starts unseen; the card waits for a deliberate press.
# data: ../fixtures/post1.json as QBPlayerSave.json
# args: --scene StageScene1
wait-active TopStagePanel 12
clear-stage
wait-active AdPanel 3
wait-for Get X 10
click No, thanks
wait-for Next post 3
wait 1
double-click Next post
wait 1.5
expect-scene StageScene1
expect-active PlatStartPanel
click Boost Post
wait 1.1
expect-scene StageScene2
