# A first start on an empty data folder: the intro makes the save file, plays
# its sound 1.6 s in and opens the main scene at 5 s, where the intro panel
# fades and gives way to the main panel.
# stderr: ^Missing file$
# stderr: ^Missing file Save$
# stderr: ^Missing file ReloadScene0$
# produces: main_panel.png
expect-scene IntroScene
expect-file QBPlayerSave.json BGMSound true
expect-file QBPlayerSave.json EffectSound true
expect-file QBPlayerSave.json FollowerScore 0
expect-file QBPlayerSave.json Posts 0
expect-file QBPlayerSave.json TotalScore 0
expect-file QBPlayerSave.json UserName "UserName"
expect-file QBPlayerSave.json profileImageID 0
expect-file QBPlayerSave.json StageData []
expect-file QBPlayerSave.json LikeScore []
# The sound waits 1.6 s.
wait 1.5
expect-silent IntroScene
wait 0.2
expect-playing IntroScene
# Still the intro just before 5 s, the main scene just after.
wait 3.1
expect-scene IntroScene
wait 0.3
expect-scene MainScene
dump main.json
expect-file main.json buildIndex 1
expect-file main.json timeScale 1
# The first entry of the run: the intro panel covers the main panel, fades
# over 2 s and hides itself; the main panel follows half a second later.
expect-active Canvas/IntroPanel
expect-inactive Canvas/MainPanel
wait-inactive Canvas/IntroPanel 2.5
expect-inactive Canvas/MainPanel
wait-active Canvas/MainPanel 1
expect New post
screenshot main_panel.png
