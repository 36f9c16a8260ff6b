# A 1536x2048 screen: a 3:4 tablet, black bands left and right.
# The intro's camera (CameraResolution) and the main scene's (ScreenRatioFix)
# keep the 9:16 picture; the main scene asks for 1080 x 1440 and keeps the
# window as it is. Viewport values are the 32-bit floats, shortest form.
# args: --window 1536x2048
# produces: tablet_1536x2048.png
dump intro.json
expect-file intro.json /screen/resolutionRequest null
expect-file intro.json /screen/mainCameraViewport {"x": 0.125, "y": 0, "width": 0.75, "height": 1}
wait-active Canvas/MainPanel 9
dump main.json
expect-file main.json /screen/resolutionRequest {"width": 1080, "height": 1440, "fullScreen": true}
expect-file main.json /screen/mainCameraViewport {"x": 0.125, "y": 0, "width": 0.75, "height": 1}
expect-file main.json /screen/width 1536
expect-file main.json /screen/height 2048
screenshot tablet_1536x2048.png
