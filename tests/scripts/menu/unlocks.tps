# The picker opens one slot below 1000 followers and one more for every full
# 1000, nine at most: -5, 999, 1000, 7999 and 8000 give 1, 1, 2, 8 and 9.
# Each total is set on the debug panel, whose exit loads the main scene again.
# args: --scene MainScene --debug
wait-active Canvas/MainPanel 9
wait 0.1
click Debug
click-object Canvas/debugUI/Card/NumberField
type -5
click Set followers
click Exit
wait 0.1
wait-active Canvas/MainPanel 3
wait 0.1
expect-file QBPlayerSave.json TotalScore -5
click-object Canvas/MainPanel/Profile/ProfileUIButton
expect-active Canvas/profileUI/Card/Slot0
expect-inactive Canvas/profileUI/Card/Slot1
click-object Canvas/profileUI/Card/BackButton
click Debug
click-object Canvas/debugUI/Card/NumberField
type 999
click Set followers
click Exit
wait 0.1
wait-active Canvas/MainPanel 3
wait 0.1
expect-file QBPlayerSave.json TotalScore 999
click-object Canvas/MainPanel/Profile/ProfileUIButton
expect-active Canvas/profileUI/Card/Slot0
expect-inactive Canvas/profileUI/Card/Slot1
click-object Canvas/profileUI/Card/BackButton
click Debug
click-object Canvas/debugUI/Card/NumberField
type 1000
click Set followers
click Exit
wait 0.1
wait-active Canvas/MainPanel 3
wait 0.1
expect-file QBPlayerSave.json TotalScore 1000
click-object Canvas/MainPanel/Profile/ProfileUIButton
expect-active Canvas/profileUI/Card/Slot1
expect-inactive Canvas/profileUI/Card/Slot2
click-object Canvas/profileUI/Card/BackButton
click Debug
click-object Canvas/debugUI/Card/NumberField
type 7999
click Set followers
click Exit
wait 0.1
wait-active Canvas/MainPanel 3
wait 0.1
expect-file QBPlayerSave.json TotalScore 7999
click-object Canvas/MainPanel/Profile/ProfileUIButton
expect-active Canvas/profileUI/Card/Slot7
expect-inactive Canvas/profileUI/Card/Slot8
click-object Canvas/profileUI/Card/BackButton
click Debug
click-object Canvas/debugUI/Card/NumberField
type 8000
click Set followers
click Exit
wait 0.1
wait-active Canvas/MainPanel 3
wait 0.1
expect-file QBPlayerSave.json TotalScore 8000
click-object Canvas/MainPanel/Profile/ProfileUIButton
expect-active Canvas/profileUI/Card/Slot8
screenshot picker.png
