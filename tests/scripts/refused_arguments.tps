# Arguments a command cannot take refuse the script the same way: here a
# point beyond the right edge of the canvas.
# status: 2
# stderr: refused_arguments\.tps:6: click-at: 1200,300 lies outside the 1080 x 1920 canvas \(usage: click-at X,Y\)
wait 1
click-at 1200,300
