# Writes the crowd-controller templates of content/resources/Players/: formations for 1..30 units
# laid out as a sunflower spiral (slot k at radius c*sqrt(k+0.5), angle k*137.5 deg), each
# formation centred on the leader point, with crowd cameras that widen as the crowd grows, and
# the unit templates of both sets (the blue one for the remote switch is_alternative_characters).
import json, math, sys

GOLDEN = math.radians(137.50776)

def formation(n, spacing):
    pts = []
    for k in range(n):
        r = spacing * math.sqrt(k + 0.5)
        a = k * GOLDEN
        pts.append([r * math.sin(a), r * math.cos(a)])
    cx = sum(p[0] for p in pts) / n
    cz = sum(p[1] for p in pts) / n
    num = lambda v: int(v) if float(v).is_integer() else v
    return [[num(round(x - cx, 2)), num(round(z - cz, 2))] for x, z in pts]

def camera(name, priority, fov, offset, damping):
    # Looking about 50 degrees down at a point ahead of the crowd puts the crowd (10 degrees
    # below the middle of the view) in the lower third of the screen, the road ahead above it.
    height = offset[1]
    ahead = round(height / math.tan(math.radians(50)) + offset[2], 1)
    return {"name": name, "components": [
        {"type": "VirtualCamera", "enabled": False, "priority": priority,
         "lens": {"fieldOfView": fov}, "followOffset": offset, "lookAtOffset": [0, 0, ahead],
         "followDamping": [damping, damping, damping]}]}

def controller(name, note, level_type, start, characters, speed, delay, spacing, mains, bosses,
               sizes=30):
    formations = []
    infos = []
    for n in range(1, sizes + 1):
        children = []
        for k, (x, z) in enumerate(formation(n, spacing)):
            children.append({"name": "Slot%d" % k, "components": [
                {"type": "Transform", "localPosition": [x, 0, z]}]})
        if n in mains:
            fov, off = mains[n]
            children.append(camera("MainVirtualCamera", 10, fov, off, 0.3))
        if n in bosses:
            fov, off = bosses[n]
            children.append(camera("BossVirtualCamera", 20, fov, off, 0.5))
        formations.append({"name": "Crowd%d" % n, "children": children})
        infos.append({"parentTransform": "Formations/Crowd%d" % n})
    occlusion = {
        "name": "OcclusionField", "layer": "CameraBounds",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [16, 7, 28], "center": [0, 0, 8]},
            {"type": "CameraBounds"},
            {"type": "OcclusionField", "boxCollider": "OcclusionField",
             "planeCollider": "OcclusionField/GroundPlane", "cameraBoundsHeight": 7}],
        "children": [
            {"name": "GroundPlane", "active": False, "layer": "Planet", "components": [
                {"type": "Transform", "localPosition": [0, 0, 0]},
                {"type": "BoxCollider", "size": [400, 0.1, 400]}]}]}
    return {
        "// note": note,
        "root": {
            "name": name,
            "components": [
                {"type": "PlayerController", "occlusionField": "OcclusionField",
                 "crowdInfos": infos, "levelType": level_type, "charactersToSpawn": start,
                 "characters": characters, "alternativeCharacters": ALTERNATIVE_UNITS,
                 "singlePlayer": LEADER,
                 "unitSpawnDelay": delay, "playersSpeed": speed}],
            "children": [{"name": "Formations", "children": formations}, occlusion]}}

def dumps(value, depth):
    # Small values on one line, the rest one member a line (readable and diffable).
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + 2 * depth <= 112 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = "  " * (depth + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, depth + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * depth + "}"
    items = [pad + dumps(v, depth + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + "  " * depth + "]"

UNITS = ["Units/Soldier", "Units/Sniper", "Units/Shotgun", "Units/RocketBomber", "Units/Tank"]
# The blue set of the remote switch is_alternative_characters (tools/units/make_unit_skins.py).
ALTERNATIVE_UNITS = [u.replace("Units/", "Units/Alternative/") for u in UNITS]
LEADER = sys.argv[2] if len(sys.argv) > 2 else "Players/PointToFollow"
out = sys.argv[1]

default = controller(
    "PlayerController",
    "The infantry crowd of Default levels. Formation CrowdN holds the slots of a crowd of N units: "
    "a sunflower spiral 0.55 m apart, centred on the leader point. The crowd camera widens at 10 "
    "and 20 units, the boss camera at 15; each looks 50 degrees down at a point ahead of the crowd.",
    "Default", ["Soldier", "Soldier"], UNITS, 10000, 0.2, 0.55,
    {1: (58, [0, 14, -8.1]), 10: (60, [0, 16, -9.2]), 20: (62, [0, 18.5, -10.7])},
    {1: (62, [0, 18, -10.4]), 15: (64, [0, 21, -12.1])})
technique = controller(
    "TechniquePlayerController",
    "The tank column of Technique levels. Formation CrowdN holds the slots of N tanks: a sunflower "
    "spiral 1.5 m apart, centred on the leader point. The camera widens at 4 and 10 tanks.",
    "Technique", ["Tank"], UNITS, 12000, 0.3, 1.5,
    {1: (58, [0, 16, -9.2]), 4: (60, [0, 19, -11]), 10: (62, [0, 23, -13.3])},
    {1: (62, [0, 20, -11.5]), 6: (64, [0, 24, -13.9])})

for file, data in (("PlayerController.json", default), ("TechniquePlayerController.json", technique)):
    with open(out + "/" + file, "w") as f:
        f.write(dumps(data, 0) + "\n")
