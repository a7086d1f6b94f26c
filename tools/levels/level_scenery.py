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
}

ROAD = "#7A7D80"
MARK = "#E8E6DA"
EDGE = "#5F6264"


def r(v):
    return round(v, 3)


def road_mesh(path, width, theme, seed):
    """Part list of the road, its verges, lane marks and ground patches."""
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
            props.append((rnd.choice(names), r(x), r(z), r(rnd.uniform(0, 360))))
        s += step * rnd.uniform(0.6, 1.4)
    return props
