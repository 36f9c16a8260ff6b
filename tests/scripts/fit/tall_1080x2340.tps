# A 1080x2340 screen: taller than 9:16, black bands above and below (y 0.0897436, height 0.8205128).
# The intro's camera (CameraResolution) and the main scene's (ScreenRatioFix)
# keep the 9:16 picture; the main scene asks for 1080 x 2340 and keeps the
# window as it is. Viewport values are the 32-bit floats, shortest form.
# args: --window 1080x2340
# produces: tall_1080x2340.png
dump intro.json
expect-file intro.json /screen/resolutionRequest null
expect-file intro.json /screen/mainCameraViewport {"x": 0, "y": 0.089743584, "width": 1, "height": 0.82051283}
wait-active Canvas/MainPanel 9
dump main.json
expect-file main.json /screen/resolutionRequest {"width": 1080, "height": 2340, "fullScreen": true}
expect-file main.json /screen/mainCameraViewport {"x": 0, "y": 0.089743584, "width": 1, "height": 0.82051283}
expect-file main.json /screen/width 1080
expect-file main.json /screen/height 2340
screenshot tall_1080x2340.png
