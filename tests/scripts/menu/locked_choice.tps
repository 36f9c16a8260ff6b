# A picture chosen while more slots were open stays chosen after they close:
# its slot is hidden, the page still shows it, and any shown slot replaces it.
# data: ../fixtures/locked_picture.json as QBPlayerSave.json
# args: --scene MainScene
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
click Back
expect-inactive Canvas/profileUI
