# The back key over an open card does what the card's Back does: the credits
# close to the options, the options, the picker and the post start screen to
# the main page. On the main page with nothing open the first press only
# shows "Press back again to quit"; a second one within a second quits.
# stderr: the game quit during its last command
# data: ../fixtures/posts3.json as QBPlayerSave.json
# args: --scene MainScene
wait-active Canvas/MainPanel 9
click-object Canvas/MainPanel/Header/OptionButton
click Credits
expect-active Canvas/Credit
key Escape
wait 0.2
expect-inactive Canvas/Credit
expect-active Canvas/optionUI
key Escape
wait 0.2
expect-inactive Canvas/optionUI
click-object Canvas/MainPanel/Profile/ProfileUIButton
expect-active Canvas/profileUI
key Escape
wait 0.2
expect-inactive Canvas/profileUI
click New post
expect-active Canvas/platStartUI
key Escape
wait 0.2
expect-inactive Canvas/platStartUI
# Nothing open: the first press warns and the game stays.
key Escape
wait-for Press back again to quit 1
wait 1.5
expect-scene MainScene
expect-not Press back again to quit
key Escape
key Escape
wait 1
