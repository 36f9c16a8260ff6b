# Reset clears the progress and keeps the name, the picture and the switches;
# the page keeps its old figures until the main scene is loaded again.
# data: ../fixtures/posts3.json as QBPlayerSave.json
# args: --scene MainScene --debug
wait-active Canvas/MainPanel 9
wait 0.1
click Reset
expect-file QBPlayerSave.json Posts 0
expect-file QBPlayerSave.json TotalScore 0
expect-file QBPlayerSave.json FollowerScore 0
expect-file QBPlayerSave.json LikeScore []
expect-file QBPlayerSave.json UserName "lunoxa"
expect-file QBPlayerSave.json profileImageID 2
expect-file QBPlayerSave.json BGMSound false
expect-file QBPlayerSave.json EffectSound true
expect 2480
expect-active Canvas/MainPanel/Gallery/parent/picture(Clone)#2
# The next load shows the reset record.
click Debug
click Exit
wait 0.1
wait-active Canvas/MainPanel 3
wait 0.1
expect -
expect-not 2480
expect-inactive Canvas/MainPanel/Gallery/parent/picture(Clone)
