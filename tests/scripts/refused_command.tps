# A script naming a command the game does not know is refused before the
# first frame, with its line: status 2.
# status: 2
# stderr: refused_command\.tps:7: unknown command 'clikc'; the commands are wait, wait-for
wait 1
# A typing slip:
clikc Play
