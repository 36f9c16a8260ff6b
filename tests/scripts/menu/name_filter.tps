# The name field keeps 12 characters of a-z, A-Z, 0-9 and _: a stored name
# is cut first and filtered after ("ab cd ef gh ij kl" shows "abcdefgh"),
# typed and pasted characters outside the set go at once, and Save stores it.
# Escape in the field closes the keyboard only: the options stay open.
# data: ../fixtures/long_name.json as QBPlayerSave.json
# args: --scene MainScene
wait-active Canvas/MainPanel 9
wait 0.1
click-object Canvas/MainPanel/Header/OptionButton
expect abcdefgh
expect-file QBPlayerSave.json UserName "ab cd ef gh ij kl"
click-object Canvas/optionUI/Card/changeUserName
key End
type  x-y!
expect abcdefghxy
paste Zoë_ж9
expect abcdefghxyZo
key Backspace
key Backspace
paste _9ж
expect abcdefghxy_9
key Escape
wait 0.2
expect-active Canvas/optionUI
expect-scene MainScene
click Save
expect-file QBPlayerSave.json UserName "abcdefghxy_9"
screenshot options.png
click Back
expect @abcdefghxy_9
