# The promotional show: the counter starts at 3120 and steps by 13; the six
# phases log their names with the time since start (phases of 1.2, 1.6, 1.4,
# 1.0, 1.6 and 1.2 s after a 2 s wait), the intro banner shows from the
# second phase, and the character ends off to the upper right.
# args: --scene PromoScene
# stderr: ^call coFirst2\.02$
# stderr: ^call coSecond3\.22$
# stderr: ^call coThird4\.8199997$
# stderr: ^call coFourth6\.22$
# stderr: ^call coFifth7\.22$
# stderr: ^call coSixth8\.82$
expect 3120
wait-for 3133 0.2
expect-inactive Canvas/intro
wait-active Canvas/intro 4
wait 6
expect-active DummyAD
screenshot promo.png
dump promo.json
expect-file promo.json buildIndex 2
