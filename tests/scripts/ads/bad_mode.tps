# An unknown ad mode is refused before the first frame, naming the modes.
# status: 2
# stderr: bad_mode.tps:4: .*unknown ad mode 'sometimes'; one of fill, slow, no-fill, close-early, fail-show
ads sometimes
