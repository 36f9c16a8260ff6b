# A 1920x1080 screen: landscape; the 607.5 rows asked for are cut to 607 (x 0.341796875).
# The intro's camera (CameraResolution) and the main scene's (ScreenRatioFix)
# keep the 9:16 picture; the main scene asks for 1080 x 607 and keeps the
# window as it is. Viewport values are the 32-bit floats, shortest form.
# args: --window 1920x1080
# produces: landscape_1920x1080.png
dump intro.json
expect-file intro.json /screen/resolutionRequest null
expect-file intro.json /screen/mainCameraViewport {"x": 0.34179688, "y": 0, "width": 0.31640625, "height": 1}
wait-active Canvas/MainPanel 9
dump main.json
expect-file main.json /screen/resolutionRequest {"width": 1080, "height": 607, "fullScreen": true}
expect-file main.json /screen/mainCameraViewport {"x": 0.34179688, "y": 0, "width": 0.31640625, "height": 1}
expect-file main.json /screen/width 1920
expect-file main.json /screen/height 1080
screenshot landscape_1920x1080.png
