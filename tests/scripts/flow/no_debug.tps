# Players never see the debug panel: without --debug the main panel has no
# button to it.
wait-active Canvas/MainPanel 9
expect New post
expect-not Debug
expect-inactive Canvas/MainPanel/Header/DebugButton
