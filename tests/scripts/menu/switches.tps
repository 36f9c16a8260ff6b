# Music switched off: this scene's music goes on, the next scene is silent.
# Effects switched off: the same press makes no click and the next ones are
# silent; switched on again, that press is silent and the next is heard.
# args: --scene MainScene
wait-active Canvas/MainPanel 9
wait 0.1
expect-playing SoundManager
click-object Canvas/MainPanel/Header/OptionButton
wait 0.5
click-object Canvas/optionUI/Card/MusicButton
expect-active ButtonSound
expect-active Canvas/optionUI/Card/MusicButton/BGMoff
expect-file QBPlayerSave.json BGMSound false
expect-playing SoundManager
wait 1
click-object Canvas/optionUI/Card/EffectButton
expect-file QBPlayerSave.json EffectSound false
expect-inactive ButtonSound
click Credits
expect-active Canvas/Credit
expect-inactive ButtonSound
click-object Canvas/Credit/Card/BackButton
expect-inactive ButtonSound
click-object Canvas/optionUI/Card/EffectButton
expect-inactive ButtonSound
expect-file QBPlayerSave.json EffectSound true
click Credits
expect-active ButtonSound
screenshot credits.png
click-object Canvas/Credit/Card/BackButton
click-object Canvas/optionUI/Card/BackButton
click New post
click Boost Post
wait 1.1
expect-scene StageScene0
expect-silent SoundManager
