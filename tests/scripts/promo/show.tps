# The promotional show: the counter starts at 3120 and steps by 13; the six
# phases log their names with the time since start (phases of 1.2, 1.6, 1.4,
# 1.0, 1.6 and 1.2 s after a 2 s wait, in the shortest text of each 32-bit
# float, so 2 + 1.2 reads 3.1999998), the intro banner shows from the
# second phase, and the character ends off to the upper right.
# args: --scene PromoScene
# stderr: ^call coFirst2$
# stderr: ^call coSecond3\.1999998$
# stderr: ^call coThird4\.7999997$
# stderr: ^call coFourth6\.2$
# stderr: ^call coFifth7\.2$
# stderr: ^call coSixth8\.8$
expect 3120
wait-for 3133 0.2
expect-inactive Canvas/intro
wait-active Canvas/intro 4
wait 6
expect-active DummyAD
screenshot promo.png
dump promo.json
expect-file promo.json buildIndex 2
