# A player who has made twelve posts: the stage of post 13 names it and
# greets the player by name, and the save file is the one the test gave.
# data: fixtures/posts12.json as QBPlayerSave.json
# args: --scene StageScene12
wait-for "Post 13" 12
expect @ lunoxa
expect-scene StageScene12
expect-file QBPlayerSave.json Posts 12
expect-file QBPlayerSave.json UserName "lunoxa"
expect-file QBPlayerSave.json /LikeScore/11 260
