# A 960x960 screen: square, black bands left and right.
# The intro's camera (CameraResolution) and the main scene's (ScreenRatioFix)
# keep the 9:16 picture; the main scene asks for 1080 x 1080 and keeps the
# window as it is. Viewport values are the 32-bit floats, shortest form.
# args: --window 960x960
# produces: square_960x960.png
dump intro.json
expect-file intro.json /screen/resolutionRequest null
expect-file intro.json /screen/mainCameraViewport {"x": 0.21875, "y": 0, "width": 0.5625, "height": 1}
wait-active Canvas/MainPanel 9
dump main.json
expect-file main.json /screen/resolutionRequest {"width": 1080, "height": 1080, "fullScreen": true}
expect-file main.json /screen/mainCameraViewport {"x": 0.21875, "y": 0, "width": 0.5625, "height": 1}
expect-file main.json /screen/width 960
expect-file main.json /screen/height 960
screenshot square_960x960.png
