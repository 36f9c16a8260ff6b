# A picture chosen while more slots were open stays chosen after they close:
# its slot is hidden, the page still shows it, and any shown slot replaces it.
# A tap on a locked place shakes it and says how far off it is; the rule line
# tells the progress to the next picture.
# data: ../fixtures/locked_picture.json as QBPlayerSave.json
# args: --scene MainScene
# produces: locked.png
wait-active Canvas/MainPanel 9
wait 0.1
click-object Canvas/MainPanel/Profile/ProfileUIButton
expect-active Canvas/profileUI/Card/Slot0
expect-inactive Canvas/profileUI/Card/Slot4
expect-inactive Canvas/profileUI/Card/Slot0/Mark
expect-file QBPlayerSave.json profileImageID 4
click-object Canvas/profileUI/Card/Slot0
expect-active Canvas/profileUI/Card/Slot0/Mark
expect-file QBPlayerSave.json profileImageID 0
# The chosen slot again: its mark stays, the same index is saved.
click-object Canvas/profileUI/Card/Slot0
expect-active Canvas/profileUI/Card/Slot0/Mark
expect-file QBPlayerSave.json profileImageID 0
expect 8 more pictures to unlock · 0 / 1000
click-object Canvas/profileUI/Card/Locked4
expect-file QBPlayerSave.json profileImageID 0
wait 0.1
expect 0 / 4000 followers
screenshot locked.png
wait 2.2
expect-not 0 / 4000 followers
click Back
expect-inactive Canvas/profileUI
