# A tap on the intro's logo opens the main scene at once, as its 5 s would:
# the save file made on a first start is there, and the first entry of the
# run shows the intro panel, then the main panel.
# stderr: ^Missing file$
expect-scene IntroScene
wait 1
expect-scene IntroScene
click-object LogoButton
expect-scene MainScene
expect-file QBPlayerSave.json Posts 0
expect-active Canvas/IntroPanel
expect-inactive Canvas/MainPanel
wait-active Canvas/MainPanel 3
expect New post
