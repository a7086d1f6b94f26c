"""The look of a level that never moves: the ground, the road with its verges and lane marks,
darker ground patches, and props scattered beside the road by the level's theme.

The road, verges, marks and patches are baked into one part mesh per level (vertex colours,
one draw), written next to the level as Levels/Meshes/<Level>Road.mesh.json. Props stay objects
of their own so each prop kind draws instanced.
"""
import math
import random

THEMES = {
    # ground colour, patch colour, verge colour, prop mix (template name, weight), density
    "desert": dict(ground="Levels/Materials/Sand", patch="#CFAE74", verge="#C9B27A",
                   props=[("Cactus", 3), ("Rock", 4), ("RockLarge", 1), ("TyreStack", 1),
                          ("Bush", 1)], density=0.9),
    "valley": dict(ground="Levels/Materials/Grass", patch="#5E9440", verge="#8DBF5A",
                   props=[("PineTree", 4), ("RoundTree", 3), ("Bush", 4), ("Rock", 1),
                          ("Fence", 1)], density=1.2),
    "camp": dict(ground="Levels/Materials/SandDark", patch="#B89A62", verge="#A8B06A",
                 props=[("Tent", 2), ("SandbagWall", 2), ("WatchTower", 1), ("TyreStack", 2),
                        ("Rock", 2), ("Bush", 1)], density=0.8),
    "pass": dict(ground="Levels/Materials/Dirt", patch="#9C8A6A", verge="#8FA35E",
                 props=[("RockLarge", 4), ("Rock", 4), ("PineTree", 3), ("Bush", 1)],
                 density=1.1),
    "highway": dict(ground="Levels/Materials/SandPale", patch="#D9BF8A", verge="#B9A877",
                    props=[("RockLarge", 3), ("Rock", 3), ("Cactus", 2), ("TyreStack", 1)],
                    density=0.7),
    # The later levels bring their own light (see LOOKS): a cold bright winter, a town, a
    # river valley at dusk, a canyon by moonlight and an oasis in the midday sun.
    "snow": dict(ground="Levels/Materials/Snow", patch="#DCE5EE", verge="#C3D0DA",
                 props=[("SnowPine", 5), ("SnowRock", 3), ("PineTree", 1), ("Rock", 1)],
                 density=1.1, look="winter"),
    # Pale pavements for verges, grey paving slabs, houses and lamps close along the street.
    "town": dict(ground="Levels/Materials/Paving", patch="#A3A29C", verge="#D9D7D0",
                 props=[("House", 4), ("HouseTall", 3), ("LampPost", 3), ("RoundTree", 2),
                        ("Fence", 1)], density=1.4),
    "dusk": dict(ground="Levels/Materials/Grass", patch="#5E9440", verge="#8DBF5A",
                 props=[("RoundTree", 3), ("PineTree", 2), ("Bush", 3), ("Reeds", 2),
                        ("Rock", 1)], density=1.1, look="dusk"),
    "canyon": dict(ground="Levels/Materials/CanyonDirt", patch="#8A5C42", verge="#8E7A5A",
                   props=[("CanyonSpire", 3), ("RockLarge", 3), ("Rock", 3), ("Cactus", 1)],
                   density=0.8, look="night"),
    "oasis": dict(ground="Levels/Materials/Sand", patch="#D6B575", verge="#9CC060",
                  props=[("PalmTree", 4), ("Reeds", 2), ("Bush", 2), ("Rock", 2), ("Cactus", 1)],
                  density=0.9, pools=True, look="noon"),
}

# Ground colours of the later themes' ground materials (the first five's are hand-set).
GROUND_COLOURS = {"Levels/Materials/Snow": "#EEF2F6", "Levels/Materials/Paving": "#B4B4AE",
                  "Levels/Materials/CanyonDirt": "#9E6C4E"}

# A level's own light: the sun (colour, intensity, rotation) and the sky, haze and ambient
# light that go with it. Levels without a look keep the game scene's daylight.
LOOKS = {
    "winter": dict(sun="#F4F8FF", intensity=1.0, rotation=[55, -20, 0], ambient="#8C94A8",
                   fog="#E6EDF4", sky="#8DB6DE", horizon="#E6EDF4", fogStart=35, fogEnd=105),
    "dusk": dict(sun="#FFB47A", intensity=0.95, rotation=[24, -62, 0], ambient="#8A7488",
                 fog="#E9B28E", sky="#6C7BC0", horizon="#F1B089", fogStart=32, fogEnd=100),
    "night": dict(sun="#BCCDFF", intensity=0.72, rotation=[58, 35, 0], ambient="#4E5880",
                  fog="#34406A", sky="#0F1836", horizon="#34406A", fogStart=38, fogEnd=115),
    "noon": dict(sun="#FFF3D6", intensity=1.1, rotation=[68, -10, 0], ambient="#8E8A80",
                 fog="#F2E7CF", sky="#56A4EA", horizon="#F2E7CF", fogStart=38, fogEnd=115),
}

# What runs under a bridge: the water band and its banks, or the gorge's dark depth.
CROSSINGS = {
    "river": dict(band="#4F9BCF", bank="#7FA45A", deck="#8A6A48", rail="#6B4E32"),
    "gorge": dict(band="#2A1F1B", bank="#6E4632", deck="#7C7F84", rail="#55595E"),
}

# The earth under a climbing road, by theme: the themes' darker ground.
CLIMB_EARTH = {"snow": "#DDE6EE", "town": "#9E978B", "dusk": "#5A8A3E", "canyon": "#8A5C42",
               "oasis": "#D9B876"}

# How far a big prop's footprint reaches from its origin: it stands at least that much further
# from the road than the small ones.
FOOTPRINTS = {"House": 3.0, "HouseTall": 3.0, "CanyonSpire": 2.2}

ROAD = "#7A7D80"
MARK = "#E8E6DA"
EDGE = "#5F6264"


def r(v):
    return round(v, 3)


def road_mesh(path, width, theme, seed, crossings=(), climbs=()):
    """Part list of the road, its verges, lane marks, ground patches and bridges; `crossings`
    are (start, end, kind, across) spans of the road that a bridge carries over a river or a
    gorge `across` metres wide."""
    t = THEMES[theme]
    parts = []
    verge = 1.6
    for (ax, az), (bx, bz) in zip(path.points, path.points[1:]):
        length = math.dist((ax, az), (bx, bz))
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        mid = [r((ax + bx) / 2), 0, r((az + bz) / 2)]
        parts.append({"primitive": "Box", "size": [width, 0.02, r(length + 0.02)],
                      "position": [mid[0], -0.01, mid[2]], "rotation": [0, r(yaw), 0],
                      "color": ROAD})
        for side in (-1, 1):
            off = side * (width / 2 + verge / 2)
            fx, fz = (bx - ax) / length, (bz - az) / length
            parts.append({"primitive": "Box", "size": [verge, 0.02, r(length)],
                          "position": [r(mid[0] + fz * off), -0.012, r(mid[2] - fx * off)],
                          "rotation": [0, r(yaw), 0], "color": t["verge"]})
            edge = side * (width / 2 - 0.15)
            parts.append({"primitive": "Box", "size": [0.12, 0.02, r(length)],
                          "position": [r(mid[0] + fz * edge), -0.003, r(mid[2] - fx * edge)],
                          "rotation": [0, r(yaw), 0], "color": EDGE})
    # Round joints hide the seams where the road turns.
    for (x, z) in path.points[1:-1]:
        parts.append({"primitive": "Cylinder", "radius": r(width / 2), "height": 0.02,
                      "segments": 20, "position": [r(x), -0.009, r(z)], "color": ROAD})
    s = 2.0
    while s < path.length - 2:
        x, z = path.at(s)
        parts.append({"primitive": "Box", "size": [0.3, 0.02, 3.0], "position": [r(x), 0.002, r(z)],
                      "rotation": [0, r(path.heading(s)), 0], "color": MARK})
        s += 7.0
    rnd = random.Random(seed)
    for _ in range(int(path.length / 9)):
        s = rnd.uniform(0, path.length)
        side = rnd.choice((-1, 1))
        x, z = path.at(s, side * rnd.uniform(width / 2 + 4, 30))
        parts.append({"primitive": "Box",
                      "size": [r(rnd.uniform(3, 8)), 0.02, r(rnd.uniform(2.5, 6))],
                      "position": [r(x), -0.015, r(z)], "rotation": [0, r(rnd.uniform(0, 180)), 0],
                      "color": t["patch"]})
    for x, z, radius in pools(path, width, theme, seed):
        parts.append({"primitive": "Cylinder", "radius": r(radius), "height": 0.02,
                      "segments": 18, "position": [r(x), -0.006, r(z)], "color": "#4FA6D2"})
    for start, end, kind, across, rise in crossings:
        parts += bridge_parts(path, width, start, end, kind, across, rise)
    for profile, earth, bank in climbs:
        parts += climb_parts(path, width, profile, earth, t["verge"], bank)
    return parts


def pools(path, width, theme, seed):
    """The oasis's water holes beside the road: (x, z, radius); props keep out of them."""
    if not THEMES[theme].get("pools"):
        return []
    rnd = random.Random(seed * 31 + 7)
    found = []
    for _ in range(int(path.length / 55)):
        s = rnd.uniform(10, path.length - 10)
        x, z = path.at(s, rnd.choice((-1, 1)) * rnd.uniform(width / 2 + 10, 26))
        radius = rnd.uniform(3, 5.5)
        if path.distance_to(x, z) > width / 2 + radius + 3:
            found.append((x, z, radius))
    return found


def bridge_parts(path, width, start, end, kind, across, rise=0.0):
    """A band of water (or a gorge) across the ground from start to end, and the bridge deck,
    railings and abutments that carry the road over it, `rise` metres over the road (its ramps
    are a climb of their own). The band sits just over the ground and the verges, the deck over
    the road, so nothing flickers."""
    c = CROSSINGS[kind]
    yaw = path.heading(start)
    mid = (start + end) / 2
    length = end - start
    x, z = path.at(mid)
    parts = [{"primitive": "Box", "size": [r(across), 0.02, r(length)],
              "position": [r(x), -0.011, r(z)], "rotation": [0, r(yaw), 0], "color": c["band"]}]
    for s in (start, end):
        bx, bz = path.at(s)
        parts.append({"primitive": "Box", "size": [r(across), 0.03, 0.8],
                      "position": [r(bx), -0.008, r(bz)], "rotation": [0, r(yaw), 0],
                      "color": c["bank"]})
    deck = length if rise else length + 3
    thickness = 0.5 if rise else 0.08
    parts.append({"primitive": "Box", "size": [r(width + 0.8), thickness, r(deck)],
                  "position": [r(x), r(rise + 0.04 - thickness / 2), r(z)],
                  "rotation": [0, r(yaw), 0], "color": c["deck"]})
    if rise:
        # Piers from the water up to the deck.
        for k in range(1, int(length // 6) + 1):
            for side in (-1, 1):
                px, pz = path.at(start + length * k / (int(length // 6) + 1), side * width / 3)
                parts.append({"primitive": "Box", "size": [0.9, r(rise), 0.9],
                              "position": [r(px), r(rise / 2 - 0.2), r(pz)],
                              "rotation": [0, r(yaw), 0], "color": "#A7A49C"})
    span = (start - 1.5, end + 1.5) if not rise else (start, end)
    for side in (-1, 1):
        rx, rz = path.at(mid, side * (width / 2 + 0.25))
        parts.append({"primitive": "Box", "size": [0.16, 0.12, r(span[1] - span[0])],
                      "position": [r(rx), r(rise + 0.95), r(rz)], "rotation": [0, r(yaw), 0],
                      "color": c["rail"]})
        s = span[0]
        while s <= span[1]:
            px, pz = path.at(s, side * (width / 2 + 0.25))
            parts.append({"primitive": "Box", "size": [0.18, 1.0, 0.18],
                          "position": [r(px), r(rise + 0.5), r(pz)], "rotation": [0, r(yaw), 0],
                          "color": c["rail"]})
            s += 2.5
        if not rise:
            for s in (start - 1.8, end + 1.8):
                ax, az = path.at(s, side * (width / 2 + 0.9))
                parts.append({"primitive": "Box", "size": [1.2, 1.4, 1.2],
                              "position": [r(ax), 0.7, r(az)], "rotation": [0, r(yaw), 0],
                              "color": "#A7A49C"})
    # Lane marks over the deck, which covers the road's own.
    s = span[0] + 0.5
    while s < span[1]:
        mx, mz = path.at(s)
        parts.append({"primitive": "Box", "size": [0.3, 0.02, 2.0],
                      "position": [r(mx), r(rise + 0.045), r(mz)],
                      "rotation": [0, r(yaw), 0], "color": MARK})
        s += 5.0
    return parts


def climb_parts(path, width, profile, earth, verge, bank):
    """The road climbing along `profile` ((s, height) points, on a straight): each stretch of
    it a tilted slab of road over an earth embankment `bank` metres either side of the centre,
    with verges and lane marks. Surfaces sit a hair over the flat road they rise out of."""
    parts = []
    lift = 0.012
    depth = 3.0
    yaw = path.heading(profile[0][0])
    for (sa, ha), (sb, hb) in zip(profile, profile[1:]):
        run = sb - sa
        slant = math.hypot(run, hb - ha)
        pitch = math.degrees(math.atan2(hb - ha, run))
        mx, mz = path.at((sa + sb) / 2)
        mid_h = (ha + hb) / 2 + lift
        rotation = [r(-pitch), r(yaw), 0]
        # A slab's centre sits half its thickness below its top, along its own tilted up.
        def slab(size, top, lateral, colour):
            x, z = path.at((sa + sb) / 2, lateral)
            drop = size[1] / 2
            fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
            back = math.sin(math.radians(pitch)) * drop
            return {"primitive": "Box", "size": [r(v) for v in size],
                    "position": [r(x + fx * back), r(top - math.cos(math.radians(pitch)) * drop),
                                 r(z + fz * back)],
                    "rotation": rotation, "color": colour}
        parts.append(slab([2 * bank, depth, slant + 0.05], mid_h - 0.006, 0, earth))
        for side in (-1, 1):
            parts.append(slab([1.6, 0.1, slant + 0.05], mid_h - 0.003,
                              side * (width / 2 + 0.8), verge))
        parts.append(slab([width, 0.1, slant + 0.05], mid_h, 0, ROAD))
        for side in (-1, 1):
            parts.append(slab([0.12, 0.1, slant], mid_h + 0.004, side * (width / 2 - 0.15), EDGE))
        s = sa + 1.0
        while s < sb - 1.0:
            t = (s - sa) / run
            x, z = path.at(s)
            h = ha + (hb - ha) * t + lift + 0.008
            parts.append({"primitive": "Box", "size": [0.3, 0.02, 2.0],
                          "position": [r(x), r(h), r(z)], "rotation": rotation, "color": MARK})
            s += 7.0
    return parts


def scatter_props(path, width, theme, seed, keep_clear):
    """Props beside the road: (template, x, z, yaw). `keep_clear` is a list of (x, z, radius)
    where nothing may stand (buildings, gates' pillars, helicopter pads)."""
    t = THEMES[theme]
    rnd = random.Random(seed * 7919 + 1)
    names = [n for n, w in t["props"] for _ in range(w)]
    props = []
    s = -10.0
    step = 4.0 / t["density"]
    while s < path.length + 20:
        for side in (-1, 1):
            if rnd.random() > 0.75:
                continue
            # Some close to the verge, so the near camera sees them; most further out.
            near = rnd.random() < 0.35
            lateral = side * (rnd.uniform(width / 2 + 2.2, width / 2 + 5) if near
                              else rnd.uniform(width / 2 + 5, width / 2 + 24))
            x, z = path.at(min(max(s, 0), path.length), lateral)
            if s < 0 or s > path.length:
                # Beyond the ends the road continues straight in the picture.
                hx = math.sin(math.radians(path.heading(0 if s < 0 else path.length)))
                hz = math.cos(math.radians(path.heading(0 if s < 0 else path.length)))
                extra = s if s < 0 else s - path.length
                x, z = x + hx * extra, z + hz * extra
            if path.distance_to(x, z) < width / 2 + 2:
                continue
            if any(math.dist((x, z), (cx, cz)) < cr for cx, cz, cr in keep_clear):
                continue
            name = rnd.choice(names)
            yaw = rnd.uniform(0, 360)
            clearance = FOOTPRINTS.get(name, 0.0)
            if clearance and path.distance_to(x, z) < width / 2 + 2 + clearance:
                # A house or a rock column beside the verge: moved back so it never reaches
                # over the road, whichever way it is turned.
                hx, hz = path.at(min(max(s, 0), path.length))
                dx, dz = x - hx, z - hz
                length = math.hypot(dx, dz) or 1.0
                push = width / 2 + 2 + clearance - path.distance_to(x, z)
                x, z = x + dx / length * push, z + dz / length * push
                if any(math.dist((x, z), (cx, cz)) < cr for cx, cz, cr in keep_clear):
                    continue
            props.append((name, r(x), r(z), r(yaw)))
        s += step * rnd.uniform(0.6, 1.4)
    return props
