# A double tap on the credits' Back: the second tap lands on the options'
# "Quit game" under it, and is let go, so the game stays open.
# args: --scene MainScene
wait-active Canvas/MainPanel 9
click-object Canvas/MainPanel/Header/OptionButton
click Credits
double-click Back
wait 1
expect-scene MainScene
expect-inactive Canvas/Credit
expect-active Canvas/optionUI
