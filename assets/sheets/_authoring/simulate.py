#!/usr/bin/env python3
"""Rough auto-hunt model behind docs/balance.md: a player who spends all gold on attack and all stat
points on the attack bonus, hunting the hardest stage it kills within three casts. It predicts the
hours to levels 30, 60 and 100; the headless auto-hunt run is the real check."""
import contextlib, io, math
with contextlib.redirect_stdout(io.StringIO()):
    import make_sheets as m

def run(hours=200, dt=30):
    t, level, exp, gold, int_level, points, stage = 0, 1, 0.0, 1000.0, 1, 0, 0
    reached = {}
    hp = [m.stage_hp(s) for s in range(m.STAGES)]
    while t < hours * 3600 and len(reached) < 3:
        h = t / 3600
        weapon = min(19, int(3 * math.log2(1 + h)))       # draws from mission and dungeon gems
        bonus = 0.01 + 0.01 * points + 0.005 * min(20, int(2 * math.log2(1 + h)))
        attack = (int_level ** 1.07 + 10 + 4 * 1.38 ** weapon * 1.8) * (1 + bonus)
        cast = attack * 1.5 * 2.5 * 1.05                   # ratio x hits x average critical
        while stage + 1 < len(hp) and hp[stage + 1] <= 3 * cast:
            stage += 1
        kills = dt / (1.5 + 1.0 * max(1, math.ceil(hp[stage] / cast)))
        gold += kills * hp[stage] * 1.5
        while gold >= int_level ** 2.9:
            gold -= int_level ** 2.9
            int_level += 1
        exp += kills * m.stage_exp(stage)
        while exp >= m.exp_to_finish(level):
            exp -= m.exp_to_finish(level)
            level += 1
            points += 3
        t += dt
        for goal in (30, 60, 100):
            if level >= goal and goal not in reached:
                reached[goal] = (h, stage)
    return reached

if __name__ == "__main__":
    for goal, (h, stage) in sorted(run().items()):
        print("level %3d after %6.1f hours, on stage %d" % (goal, h, stage))
