# No one-tap wipe: the main page has no reset; the options' quiet red "Reset
# progress", under the name, asks first. Cancel (or the back key) changes
# nothing; Delete clears the progress, keeps the name, the picture and the
# switches, closes the options and shows the page's new numbers at once. The
# save from before the reset is the backup.
# data: ../fixtures/posts3.json as QBPlayerSave.json
# args: --scene MainScene
# produces: question.png
wait-active Canvas/MainPanel 9
wait 0.1
expect-not Reset
click-object Canvas/MainPanel/Header/OptionButton
click Reset progress
wait-for Delete all posts and followers? This cannot be undone. 1
wait 0.5
screenshot question.png
click Cancel
expect-inactive Canvas/resetQuestion
expect-active Canvas/optionUI
click Reset progress
key Escape
wait 0.2
expect-inactive Canvas/resetQuestion
expect-active Canvas/optionUI
expect-file QBPlayerSave.json Posts 3
click Reset progress
click Delete
expect-inactive Canvas/resetQuestion
expect-inactive Canvas/optionUI
expect-file QBPlayerSave.json Posts 0
expect-file QBPlayerSave.json TotalScore 0
expect-file QBPlayerSave.json FollowerScore 0
expect-file QBPlayerSave.json LikeScore []
expect-file QBPlayerSave.json UserName "lunoxa"
expect-file QBPlayerSave.json profileImageID 2
expect-file QBPlayerSave.json BGMSound false
expect-file QBPlayerSave.json EffectSound true
expect-file QBPlayerSave.json.bak Posts 3
expect-file QBPlayerSave.json.bak TotalScore 2480
# The next save point keeps that backup: it never goes back.
click-object Canvas/MainPanel/Header/OptionButton
click-object Canvas/optionUI/Card/MusicButton
expect-file QBPlayerSave.json BGMSound true
expect-file QBPlayerSave.json.bak Posts 3
click Back
wait 0.1
expect-not 2480
expect-inactive Canvas/MainPanel/Gallery/parent/picture(Clone)
screenshot after.png
