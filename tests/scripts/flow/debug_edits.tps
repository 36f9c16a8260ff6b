# The debug panel sets the record from its number field and saves at once;
# anything that is not a whole 32-bit number, and a post count past 100000,
# changes nothing and says why in the log.
# args: --debug
# stderr: OnPostsCountEdit: 'abc' is not a whole number; nothing is changed
# stderr: OnFollowersCountEdit: '' is not a whole number; nothing is changed
# stderr: OnFollowersCountEdit: '2147483648' is not a whole number; nothing is changed
# stderr: OnPostsCountEdit: 100001 posts is outside 0 to 100000; nothing is changed
wait-active Canvas/MainPanel 9
click Debug
click-object Canvas/debugUI/Card/NumberField
type 3
click Set posts
expect-file QBPlayerSave.json Posts 3
expect-file QBPlayerSave.json LikeScore [0, 0, 0]
expect-file QBPlayerSave.json StageData [0, 0, 0]
# Blanks around the digits are allowed.
click-object Canvas/debugUI/Card/NumberField
key Backspace
type  12 
click Set posts
expect-file QBPlayerSave.json Posts 12
expect-file QBPlayerSave.json /LikeScore/11 0
expect-file QBPlayerSave.json /StageData/11 0
click-object Canvas/debugUI/Card/NumberField
key End
key Backspace
key Backspace
key Backspace
key Backspace
type 0
click Set posts
expect-file QBPlayerSave.json Posts 0
expect-file QBPlayerSave.json LikeScore []
expect-file QBPlayerSave.json StageData []
# Letters, and nothing at all, change nothing on any button.
click-object Canvas/debugUI/Card/NumberField
key Backspace
type abc
click Set posts
click Set followers
click Set picture
expect-file QBPlayerSave.json Posts 0
expect-file QBPlayerSave.json TotalScore 0
expect-file QBPlayerSave.json profileImageID 0
click-object Canvas/debugUI/Card/NumberField
key Backspace
key Backspace
key Backspace
click Set followers
expect-file QBPlayerSave.json TotalScore 0
# One past the 32-bit range.
click-object Canvas/debugUI/Card/NumberField
type 2147483648
click Set followers
expect-file QBPlayerSave.json TotalScore 0
# The post bound: one past it is refused, the bound itself is taken.
click-object Canvas/debugUI/Card/NumberField
key End
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
type 100001
click Set posts
expect-file QBPlayerSave.json Posts 0
click-object Canvas/debugUI/Card/NumberField
key Backspace
type 0
click Set posts
expect-file QBPlayerSave.json Posts 100000
expect-file QBPlayerSave.json /LikeScore/99999 0
# The follower total and the picture index.
click-object Canvas/debugUI/Card/NumberField
key End
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
type 5000
click Set followers
expect-file QBPlayerSave.json TotalScore 5000
expect-file QBPlayerSave.json FollowerScore 0
click-object Canvas/debugUI/Card/NumberField
key End
key Backspace
key Backspace
key Backspace
key Backspace
type 7
click Set picture
expect-file QBPlayerSave.json profileImageID 7
# Exit saves and reloads the main scene, which shows the main panel at once.
click Exit
wait 0.1
expect-scene MainScene
expect-active Canvas/MainPanel
expect-inactive Canvas/debugUI
expect-file QBPlayerSave.json TotalScore 5000
