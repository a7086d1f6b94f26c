"""The five levels, as designers' beats along the road.

Each level is a road (a polyline, metres) and a list of beats in road order. A beat stands at
`s` metres along the road and `x` metres to the right of the centre line. The builder turns
beats into placed templates, fills the Level lists in road order and writes the autopilot
route from the same beats, so the route always matches the level.

Beat kinds:
  checkpoint   saved=True/False, one_off=True/False
  building     currency, side (-1 left / 1 right), drop=(items, amount each) to change the
               template's drop, one_off
  upgrade      side
  enemies      units: [(kind, s, x[, tuning])] with tuning {"hp": n}; patrol: [(ds, dx)...] offsets from each post, walked by
               every unit of the group; ambush: the group drops in when the leader point reaches
               `s` - AMBUSH_LEAD; cover: sandbag walls beside the road at the group
  gate         price: {"Money": n, "Oil": n, "Steel": n} (one to three currencies)
  breakables   items: [(kind, s, x)] (Crate, Barrel); never a full row, the crowd can pass
  boss         the boss at s; zone=(start, end) along the road; chests: [(s, x)]
  bandit_ambush  a story scene: the crowd is stopped at s and asked a toll of `price` in
               `currency`, or a fight; bandits: the x of each bandit standing in the road
  teleport     a shortcut from an arch at s to one at `to` (nothing the route needs between)
  truck        the rewarded truck beside the road (side -1 / 1); its load for a watched ad
  ad_place     an in-game ad place across the road: place "InGamePlace" (offers the rush mode,
               rush=True by default) or "Gate" (right behind a gate, the ad at once)

Economy rule (checked by make_levels.py): every gate is affordable from the buildings placed
before it in the same level alone, counting nothing from enemies or earlier levels, and
assuming the player spends everything at each upgrade building. Enemy drops and the boss
chests are what pays for upgrades.
"""

AMBUSH_LEAD = 9.0

# Enemy tanks an infantry crowd can take on before it has grown: less armour than a tank
# level's (a unit's fourth entry tunes that placement).
LIGHT = {"hp": 220}
MEDIUM = {"hp": 300}
HEAVY = {"hp": 380}

INFANTRY_UPGRADES = ["Soldier", "Sniper", "Soldier", "Shotgun", "RocketBomber"]
TANK_UPGRADES = ["Tank", "Tank", "Tank"]

LEVELS = [
    dict(
        # The first level teaches: a Money building, a cheap gate, a few bandits.
        name="Level1", type="Default", theme="desert", seed=11, width=8,
        road=[(0, -10), (0, 120), (10, 190), (10, 330)],
        upgrades=INFANTRY_UPGRADES,
        beats=[
            dict(kind="checkpoint", s=8),
            dict(kind="building", s=26, currency="Money", side=1),
            dict(kind="enemies", s=50, units=[("Bandit", 50, -2), ("Bandit", 52, 2)]),
            dict(kind="breakables", s=62, items=[("Crate", 62, -3), ("Barrel", 63, 3)]),
            dict(kind="gate", s=78, price={"Money": 30}),
            dict(kind="checkpoint", s=88),
            dict(kind="building", s=104, currency="Money", side=-1),
            dict(kind="upgrade", s=120, side=1),
            dict(kind="enemies", s=142, units=[("Bandit", 142, -3), ("Bandit", 144, 0),
                                                ("Kamikaze", 150, 2)],
                 patrol=[(0, -2), (0, 2)]),
            dict(kind="building", s=168, currency="Money", side=1),
            dict(kind="enemies", s=192, units=[("Bandit", 192, -2), ("Bandit", 193, 2)],
                 ambush=True, cover=True),
            dict(kind="gate", s=215, price={"Money": 40}),
            dict(kind="checkpoint", s=225),
            # The first rush: a clear stretch before the boss to run it in.
            dict(kind="ad_place", s=236, place="InGamePlace"),
            dict(kind="boss", s=282, zone=(258, 312), chests=[(292, -4), (292, 4)]),
        ],
        finish=312),
    dict(
        # Oil comes in; the first enemy tank guards the second gate.
        name="Level2", type="Default", theme="valley", seed=23, width=8,
        road=[(0, -10), (0, 90), (-14, 170), (-14, 250), (0, 330), (0, 410)],
        upgrades=INFANTRY_UPGRADES,
        beats=[
            dict(kind="checkpoint", s=8),
            dict(kind="building", s=24, currency="Money", side=-1),
            dict(kind="enemies", s=48, units=[("Bandit", 48, -3), ("Bandit", 50, 0),
                                               ("Bandit", 48, 3)]),
            dict(kind="building", s=66, currency="Oil", side=1),
            dict(kind="truck", s=76, side=-1),
            dict(kind="gate", s=88, price={"Money": 30, "Oil": 15}),
            dict(kind="ad_place", s=92, place="Gate"),
            dict(kind="checkpoint", s=98),
            # The bandits want what the first fight paid: affordable, and it hurts.
            dict(kind="bandit_ambush", s=106, currency="Money", price=15, bandits=[0, -2.6, 2.6]),
            dict(kind="enemies", s=122, units=[("Kamikaze", 122, -2), ("Kamikaze", 125, 2),
                                                ("Bandit", 130, 0)],
                 patrol=[(0, -2.5), (0, 2.5)]),
            dict(kind="breakables", s=140, items=[("Crate", 140, -3), ("Barrel", 141, 3)]),
            dict(kind="upgrade", s=154, side=-1),
            dict(kind="building", s=170, currency="Money", side=1),
            dict(kind="building", s=182, currency="Oil", side=-1),
            dict(kind="enemies", s=204, units=[("Bandit", 204, -2), ("Bandit", 205, 2),
                                                ("Kamikaze", 210, 0)], ambush=True),
            dict(kind="checkpoint", s=222, one_off=True),
            dict(kind="enemies", s=245, units=[("Bandit", 245, -3), ("EnemyTank", 252, 0, LIGHT)],
                 cover=True),
            dict(kind="gate", s=272, price={"Money": 35, "Oil": 15}),
            dict(kind="checkpoint", s=282),
            dict(kind="boss", s=358, zone=(334, 388), chests=[(368, -4), (368, 4)]),
        ],
        finish=388),
    dict(
        # The bandits' camp: Steel, a three-currency gate, tanks among the tents.
        name="Level3", type="Default", theme="camp", seed=37, width=8,
        road=[(0, -10), (0, 100), (16, 170), (16, 260), (-6, 340), (-6, 480)],
        upgrades=INFANTRY_UPGRADES,
        beats=[
            dict(kind="checkpoint", s=8),
            dict(kind="building", s=24, currency="Money", side=1),
            dict(kind="building", s=36, currency="Steel", side=-1),
            dict(kind="enemies", s=60, units=[("Bandit", 60, -3), ("Bandit", 61, 0),
                                               ("Bandit", 60, 3), ("Kamikaze", 68, 0)],
                 patrol=[(0, -1.5), (0, 1.5)], cover=True),
            dict(kind="gate", s=84, price={"Money": 30, "Steel": 15}),
            dict(kind="checkpoint", s=94),
            dict(kind="building", s=108, currency="Money", side=-1),
            dict(kind="upgrade", s=122, side=1),
            dict(kind="breakables", s=136, items=[("Barrel", 136, -3), ("Barrel", 136, -1.8),
                                                   ("Crate", 137, 3)]),
            dict(kind="enemies", s=152, units=[("Bandit", 152, 2), ("EnemyTank", 160, -2, LIGHT)]),
            dict(kind="building", s=178, currency="Oil", side=-1),
            dict(kind="building", s=190, currency="Steel", side=1),
            dict(kind="building", s=202, currency="Money", side=-1),
            dict(kind="enemies", s=224, units=[("Kamikaze", 224, -3), ("Kamikaze", 224, 3),
                                                ("Bandit", 229, 0)], ambush=True),
            dict(kind="checkpoint", s=240),
            dict(kind="gate", s=258, price={"Money": 35, "Oil": 15, "Steel": 15}),
            dict(kind="checkpoint", s=268),
            dict(kind="enemies", s=292, units=[("Bandit", 292, -3), ("Bandit", 293, 0),
                                                ("Bandit", 292, 3), ("EnemyTank", 302, 0, LIGHT)],
                 patrol=[(0, -1.5), (0, 1.5)], cover=True),
            dict(kind="checkpoint", s=322),
            dict(kind="teleport", s=334, to=378),
            dict(kind="boss", s=418, zone=(394, 452), chests=[(428, -4), (428, 4)]),
        ],
        finish=452),
    dict(
        # A mountain pass: two tanks at once, an ambush of runners, a gate of Oil and Steel
        # only and an unsaved checkpoint before the hardest fight.
        name="Level4", type="Default", theme="pass", seed=41, width=8,
        road=[(0, -10), (0, 80), (-18, 150), (-18, 230), (12, 320), (12, 420), (0, 550)],
        upgrades=INFANTRY_UPGRADES,
        beats=[
            dict(kind="checkpoint", s=8),
            dict(kind="building", s=24, currency="Money", side=-1, drop=(8, 6)),
            dict(kind="enemies", s=48, units=[("Bandit", 48, -3), ("Bandit", 49, 0),
                                               ("Bandit", 48, 3), ("Kamikaze", 56, -1),
                                               ("Kamikaze", 56, 1)]),
            dict(kind="building", s=70, currency="Steel", side=1),
            dict(kind="gate", s=92, price={"Money": 40, "Steel": 15}),
            dict(kind="checkpoint", s=102),
            dict(kind="upgrade", s=114, side=-1),
            dict(kind="enemies", s=132, units=[("Bandit", 132, 0), ("EnemyTank", 140, -2, MEDIUM)],
                 patrol=[(0, -1.5), (0, 1.5)], cover=True),
            dict(kind="breakables", s=154, items=[("Crate", 154, -3.2), ("Crate", 154, -1.8),
                                                   ("Barrel", 155, 3)]),
            dict(kind="building", s=178, currency="Oil", side=1),
            dict(kind="building", s=190, currency="Steel", side=-1),
            dict(kind="enemies", s=212, units=[("Bandit", 212, -2), ("Bandit", 212, 2),
                                                ("Kamikaze", 217, 0), ("Kamikaze", 218, 2)],
                 ambush=True),
            dict(kind="checkpoint", s=232),
            dict(kind="gate", s=252, price={"Oil": 15, "Steel": 15}),
            dict(kind="checkpoint", s=262, saved=False),
            dict(kind="enemies", s=290, units=[("Bandit", 290, -3), ("Bandit", 291, 0),
                                                ("Bandit", 290, 3), ("EnemyTank", 300, 0, MEDIUM)],
                 cover=True),
            dict(kind="building", s=316, currency="Money", side=-1),
            dict(kind="building", s=328, currency="Money", side=1),
            # A toll of most of the two buildings' Money, right before the barracks.
            dict(kind="bandit_ambush", s=334, currency="Money", price=40,
                 bandits=[0, -2.4, 2.4, -4.2]),
            dict(kind="upgrade", s=346, side=1),
            dict(kind="enemies", s=366, units=[("Kamikaze", 366, -3), ("Kamikaze", 366, 0),
                                                ("Kamikaze", 366, 3), ("Bandit", 372, 0)],
                 patrol=[(0, -2), (0, 2)]),
            dict(kind="checkpoint", s=388),
            dict(kind="boss", s=478, zone=(454, 512), chests=[(488, -4), (488, 4)]),
        ],
        finish=512),
    dict(
        # The tank level: the crowd is a column of tanks on a wide highway, enemy armour in
        # every fight and the richest gates.
        name="Level5", type="Technique", theme="highway", seed=53, width=8,
        road=[(0, -10), (0, 120), (20, 220), (20, 330), (0, 420), (0, 530)],
        upgrades=TANK_UPGRADES,
        beats=[
            dict(kind="checkpoint", s=10),
            dict(kind="building", s=28, currency="Steel", side=1),
            dict(kind="building", s=40, currency="Oil", side=-1),
            dict(kind="enemies", s=62, units=[("Bandit", 62, 3), ("Bandit", 62, 0),
                                               ("EnemyTank", 68, -2, MEDIUM)]),
            dict(kind="gate", s=88, price={"Oil": 15, "Steel": 15}),
            dict(kind="checkpoint", s=98),
            dict(kind="enemies", s=126, units=[("Kamikaze", 126, 0), ("EnemyTank", 134, -2.5, MEDIUM),
                                                ("EnemyTank", 134, 2.5, MEDIUM)],
                 patrol=[(0, -1.5), (0, 1.5)], cover=True),
            dict(kind="breakables", s=148, items=[("Barrel", 148, -3.2), ("Barrel", 148, 3.2),
                                                   ("Crate", 149, -1.6)]),
            dict(kind="upgrade", s=164, side=1),
            dict(kind="building", s=180, currency="Money", side=-1, drop=(8, 8)),
            dict(kind="building", s=192, currency="Oil", side=1),
            dict(kind="building", s=204, currency="Steel", side=-1),
            dict(kind="enemies", s=228, units=[("Kamikaze", 228, 3), ("Kamikaze", 229, 0),
                                                ("EnemyTank", 234, -2, HEAVY)], ambush=True),
            dict(kind="checkpoint", s=248),
            dict(kind="gate", s=272, price={"Money": 50, "Oil": 15, "Steel": 15}),
            dict(kind="checkpoint", s=282),
            dict(kind="enemies", s=308, units=[("EnemyTank", 310, -3, HEAVY),
                                                ("EnemyTank", 310, 3, HEAVY)], cover=True),
            dict(kind="checkpoint", s=342),
            dict(kind="boss", s=446, zone=(422, 480), chests=[(456, -4), (456, 4)]),
        ],
        finish=480),
]
