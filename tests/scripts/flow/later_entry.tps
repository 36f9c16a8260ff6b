# Leaving the debug panel reloads the main scene: a later entry of the run
# shows the main panel at once, with no intro panel and no opening shot.
# args: --debug
wait-active Canvas/MainPanel 9
expect-active DummyPeople
click Debug
expect-active Canvas/debugUI
click Exit
wait 0.1
expect-scene MainScene
expect-active Canvas/MainPanel
expect-inactive Canvas/IntroPanel
expect-inactive Canvas/debugUI
expect-inactive DummyPeople
dump again.json
expect-file again.json timeScale 1
expect-file again.json buildIndex 1
