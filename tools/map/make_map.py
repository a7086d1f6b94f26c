#!/usr/bin/env python3
"""Writes the world map: a small low-poly planet with one hexagonal zone per level of the game's
level list (content/scenes/SampleScene.json), its materials and decorations in the art
direction's palette, and the small map models of the crowd.

  content/resources/Map/Planet.json            the planet, its zones, the map controller and crowd
  content/resources/Map/Materials/*.material.json
  content/resources/Map/Meshes/*.mesh.json
  content/resources/Map/Units/*.json           map models of the unit kinds (no body, no weapon)
  content/resources/Map/Details/*.json         flags and the defeated boss

Adding a level to the level list and running this again adds its zone:
  python3 tools/map/make_map.py

The zones follow a spiral over the planet, so each zone borders the next one and a longer
campaign keeps winding around; the planet grows when the spiral would crowd it.
"""

import json
import math
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
RESOURCES = CONTENT / "resources"
MAP = RESOURCES / "Map"

TILE_ACROSS = 3.6  # world units between neighbour zone centres
TILE_HEIGHT = 0.8
MAP_UNIT_SCALE = 0.3

PALETTE = {
    "Ocean": "#5AA7D6",
    "ZoneClosed": "#B4AC98",     # pale stone: not reached yet
    "ZoneEnemy": "#C9774F",      # scorched sand of the enemy's land
    "ZoneRecentlyOpen": "#9BD160",  # fresh grass of the zone just won
    "ZoneFullyOpen": "#6FAE48",  # grass green
}


def write_json(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=1) + "\n")
    print("wrote", path.relative_to(ROOT))


def level_list():
    scene = json.loads((CONTENT / "scenes" / "SampleScene.json").read_text())
    for obj in scene["objects"]:
        for component in obj.get("components", []):
            if component.get("type") == "LevelManager":
                return [entry["path"] for entry in component["levelTemplatePaths"]["levels"]]
    raise SystemExit("SampleScene.json has no LevelManager level list")


def level_type(path):
    level = json.loads((RESOURCES / (path + ".json")).read_text())
    for component in level["root"].get("components", []):
        if component.get("type") == "Level":
            return component.get("levelType", "Default")
    return "Default"


# --- vectors -----------------------------------------------------------------------------------

def norm(v):
    length = math.sqrt(sum(c * c for c in v))
    return [c / length for c in v]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def quaternion(right, up, forward):
    """[x, y, z, w] of the rotation whose columns are right, up, forward."""
    m00, m01, m02 = right[0], up[0], forward[0]
    m10, m11, m12 = right[1], up[1], forward[1]
    m20, m21, m22 = right[2], up[2], forward[2]
    trace = m00 + m11 + m22
    if trace > 0:
        s = math.sqrt(trace + 1.0) * 2
        w, x, y, z = 0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        w, x, y, z = (m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        w, x, y, z = (m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        w, x, y, z = (m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s
    return [round(x, 5), round(y, 5), round(z, 5), round(w, 5)]


def direction(latitude, longitude):
    la, lo = math.radians(latitude), math.radians(longitude)
    # Longitude 0 faces the camera side (-z), latitude up is +y.
    return [math.cos(la) * math.sin(lo), math.sin(la), -math.cos(la) * math.cos(lo)]


def zone_directions(count, radius):
    """A spiral from the upper front of the planet: neighbours TILE_ACROSS apart."""
    step = math.degrees(TILE_ACROSS / radius)
    # Successive turns of the spiral lie a tile apart too.
    drop = step * step / 360.0
    latitude = 28.0 + drop * (count - 1) / 2.0
    longitude = -step * 1.5
    directions = []
    for _ in range(count):
        directions.append(direction(latitude, longitude))
        longitude += step / max(math.cos(math.radians(latitude)), 0.2)
        latitude -= drop
    return directions


def planet_radius(count):
    # Room for the spiral: about 60 % of the surface covered by tiles at most.
    return round(max(6.0, math.sqrt(count * TILE_ACROSS * TILE_ACROSS / (0.6 * 4 * math.pi))), 2)


# --- assets ------------------------------------------------------------------------------------

def write_materials():
    for name, colour in PALETTE.items():
        write_json(MAP / "Materials" / f"{name}.material.json",
                   {"// note": "World map palette. Written by tools/map/make_map.py.",
                    "kind": "Material", "shader": "Lit", "color": colour})


def write_meshes(radius):
    write_json(MAP / "Meshes" / "Globe.mesh.json",
               {"// note": "The planet under the zones: a low-poly sea. Written by tools/map/make_map.py.",
                "kind": "Mesh", "primitive": "Sphere", "radius": radius, "segments": 20, "rings": 14})
    write_json(MAP / "Meshes" / "ZoneTile.mesh.json",
               {"// note": "One zone: a hexagonal slab standing out of the sea. Written by tools/map/make_map.py.",
                "kind": "Mesh", "primitive": "Cylinder", "radius": TILE_ACROSS * 0.54,
                "height": TILE_HEIGHT, "segments": 6})

    def flag(cloth, emblem):
        return {"kind": "Mesh", "mergeSubMeshes": True, "parts": [
            {"primitive": "Cylinder", "radius": 0.05, "height": 1.7, "position": [0, 0.85, 0], "color": "#5A4632"},
            {"primitive": "Box", "size": [0.8, 0.48, 0.05], "position": [0.42, 1.42, 0], "color": cloth},
            {"primitive": "Box", "size": [0.26, 0.26, 0.07], "position": [0.42, 1.42, 0], "color": emblem},
            {"primitive": "Cylinder", "radius": 0.22, "height": 0.12, "position": [0, 0.06, 0], "color": "#6B6B6B"}]}
    write_json(MAP / "Meshes" / "EnemyFlag.mesh.json", flag("#B8322A", "#1E1E1E"))
    write_json(MAP / "Meshes" / "SquadFlag.mesh.json", flag("#55642F", "#E6D3A0"))


def strip_model(node):
    """A copy of a unit's model with only what draws and animates."""
    if "template" in node:
        nested = json.loads((RESOURCES / (node["template"] + ".json")).read_text())["root"]
        if any(c.get("type") in ("HealthBar", "UiHealthPointComponent") for c in nested.get("components", [])):
            return None
        stripped = strip_model(nested)
        if stripped is not None:
            stripped["name"] = node.get("name", stripped.get("name", "Part"))
        return stripped
    if node.get("name") in ("HealthBar", "UpgradeEffect", "Notify", "Zone", "Activator", "Wreck"):
        return None
    keep = [dict(c) for c in node.get("components", [])
            if c.get("type") in ("Transform", "MeshFilter", "MeshRenderer", "Animator",
                                 "ModelBatchRoot")]
    for c in keep:
        c.pop("enabled", None)
    out = {"name": node.get("name", "Part"), "components": keep}
    children = [strip_model(child) for child in node.get("children", [])]
    children = [child for child in children if child is not None]
    if children:
        out["children"] = children
    return out


def model_of(template_path):
    root = json.loads((RESOURCES / (template_path + ".json")).read_text())["root"]
    for child in root.get("children", []):
        if child.get("name") == "Model":
            return strip_model(child)
    raise SystemExit(f"{template_path} has no Model")


def write_units():
    kinds = {"Soldier": "Units/Soldier", "Sniper": "Units/Sniper", "Shotgun": "Units/Shotgun",
             "RocketBomber": "Units/RocketBomber", "Tank": "Units/Tank"}
    for kind, path in kinds.items():
        model = model_of(path)
        write_json(MAP / "Units" / f"Map{kind}.json", {
            "// note": f"The world map's {kind}: the unit's model without body or weapon logic. Written by tools/map/make_map.py.",
            "root": {"name": f"Map{kind}", "components": [
                {"type": "Transform", "localScale": [MAP_UNIT_SCALE] * 3},
                {"type": "MapFollowerPlayer", "characterType": kind, "animator": "Model"}],
                "children": [model]}})
    return list(kinds)


def write_details():
    write_json(MAP / "Details" / "EnemyFlag.json", {
        "// note": "The enemy's flag over the next zone. Written by tools/map/make_map.py.",
        "root": {"name": "EnemyFlag", "children": [{"name": "Model", "components": [
            {"type": "MeshFilter", "mesh": "Map/Meshes/EnemyFlag"},
            {"type": "MeshRenderer", "materials": ["Materials/Parts"]}]}]}})
    write_json(MAP / "Details" / "SquadFlag.json", {
        "// note": "The squad's flag over a conquered zone. Written by tools/map/make_map.py.",
        "root": {"name": "SquadFlag", "children": [{"name": "Model", "components": [
            {"type": "MeshFilter", "mesh": "Map/Meshes/SquadFlag"},
            {"type": "MeshRenderer", "materials": ["Materials/Parts"]}]}]}})
    boss = model_of("Enemies/Bosses/BossRocketBomber")
    write_json(MAP / "Details" / "DefeatedBoss.json", {
        "// note": "The boss of the zone just won: it keels over, sinks into the ground and shrinks away when the map opens. Written by tools/map/make_map.py.",
        "root": {"name": "DefeatedBoss", "components": [
            {"type": "Transform", "localScale": [0.42, 0.42, 0.42]},
            {"type": "MapDetailObject", "mapDetailType": "Boss", "animator": "Model",
             "fallOverDegrees": -80, "offsetMoveOnDeath": [0, -1.2, 0],
             "moveOnDeathAnimationInfo": {"duration": 1.2, "isNeedIgnoreTimeScale": True,
                                          "curve": [[0, 0, 0, 0], [1, 1, 2, 0]]}}],
            "children": [boss]}})


# --- the planet --------------------------------------------------------------------------------

DECOR_SPOTS = [[0.95, 0.8], [-1.0, 0.55], [0.55, -1.05], [-0.7, -0.95], [1.2, -0.2]]


def detail(template, spot, scale, **extra):
    info = {"detailTemplate": template, "point": spot, "scaleMultiply": scale}
    info.update(extra)
    return info


def zone_object(index, normal, next_normal, radius, kind):
    up = normal
    towards = [b - a for a, b in zip(normal, next_normal)]
    forward = [t - up_c * dot(towards, up) for t, up_c in zip(towards, up)]
    forward = norm(forward) if math.sqrt(dot(forward, forward)) > 1e-6 else norm(cross([1, 0, 0], up))
    right = cross(up, forward)
    name = f"Zone{index + 1}"
    base = f"Zones/{name}"
    top = TILE_HEIGHT * 0.5
    spots = [{"name": f"Spot{i}", "components": [{"type": "Transform", "localPosition": [x, top, z]}]}
             for i, (x, z) in enumerate(DECOR_SPOTS)]
    spot = lambda i: f"{base}/Spot{i}"
    trees = [detail("Props/Scenery/PineTree", spot(1), 0.2), detail("Props/Scenery/RoundTree", spot(3), 0.2),
             detail("Props/Scenery/PineTree", spot(4), 0.17)]
    details = {
        "Closed": {"mapZoneDetailInfos": [detail("Props/Scenery/Rock", spot(0), 0.5),
                                          detail("Props/Scenery/Rock", spot(3), 0.35)]},
        "Enemy": {"mapZoneDetailInfos": [detail("Map/Details/EnemyFlag", spot(0), 0.75),
                                         detail("Props/Scenery/Tent", spot(2), 0.3),
                                         detail("Props/Scenery/SandbagWall", spot(1), 0.25)]},
        "RecentlyOpen": {"mapZoneDetailInfos": [
            detail("Map/Details/DefeatedBoss", spot(2), 1.0, isNeedStartAnimation=True,
                   animationName="Death", delayToStartAnimation=0.8),
            detail("Map/Details/SquadFlag", spot(0), 0.5)] + trees[:2]},
        "FullyOpen": {"mapZoneDetailInfos": [detail("Map/Details/SquadFlag", spot(0), 0.5)] + trees},
    }
    return {
        "name": name,
        "components": [
            {"type": "Transform", "localPosition": [round(c * radius, 4) for c in normal],
             "localRotation": quaternion(right, up, forward)},
            {"type": "MapZone", "offsetForPlayer": round(TILE_ACROSS * 0.42, 3),
             "mapVisualChanger": f"{base}/Tile", "mapZoneDetailInfos": [[k, v] for k, v in details.items()],
             "playerPoint": f"{base}/PlayerPoint", "zoneCenter": base,
             "bossScaleDownAnimationInfo": {"delay": 1.6, "duration": 0.6, "isNeedIgnoreTimeScale": True},
             "levelType": kind}],
        "children": [
            {"name": "Tile", "components": [
                {"type": "MeshFilter", "mesh": "Map/Meshes/ZoneTile"},
                {"type": "MeshRenderer", "materials": ["Map/Materials/ZoneClosed"]},
                {"type": "MapVisualChanger", "renderersToChange": [f"{base}/Tile"]}]},
            {"name": "PlayerPoint", "components": [{"type": "Transform", "localPosition": [0, top, -0.2]}]},
        ] + spots,
    }


def write_planet(levels, unit_kinds):
    count = len(levels)
    radius = planet_radius(count)
    normals = zone_directions(count + 1, radius)  # one more point gives the last zone a heading
    zones = [zone_object(i, normals[i], normals[i + 1], radius, level_type(path))
             for i, path in enumerate(levels)]
    write_meshes(radius)
    states = ["Closed", "RecentlyOpen", "FullyOpen", "Enemy"]
    materials = {"Closed": "ZoneClosed", "RecentlyOpen": "ZoneRecentlyOpen",
                 "FullyOpen": "ZoneFullyOpen", "Enemy": "ZoneEnemy"}
    planet = {
        "name": "Planet",
        "components": [
            {"type": "MapController", "delayToStartLoadMainLevel": 1.6,
             "finalPlanetRotateAnimationInfo": {"duration": 0.45, "isNeedIgnoreTimeScale": True,
                                                "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]},
             "mapPlayer": "MapPlayer",
             "mapZones": [f"Zones/{zone['name']}" for zone in zones],
             "stateToMaterial": [{"zoneState": s, "materials": [f"Map/Materials/{materials[s]}"]}
                                 for s in states]}],
        "children": [
            {"name": "Globe", "components": [
                {"type": "MeshFilter", "mesh": "Map/Meshes/Globe"},
                {"type": "MeshRenderer", "materials": ["Map/Materials/Ocean"]}]},
            {"name": "Zones", "children": zones},
            {"name": "MapPlayer", "components": [
                {"type": "MapPlayer",
                 "playerControllers": ["Players/PlayerController", "Players/TechniquePlayerController"],
                 "swapToMapCharacterTemplates": [[kind, {"mapFollowerPlayer": f"Map/Units/Map{kind}"}]
                                                 for kind in unit_kinds],
                 "moveAnimationInfo": {"duration": 0.9, "isNeedIgnoreTimeScale": True},
                 "rotateAnimationInfo": {"duration": 0.25, "isNeedIgnoreTimeScale": True},
                 "finalMoveAnimationInfo": {"duration": 0.9, "isNeedIgnoreTimeScale": True},
                 "planetCenter": ".", "spacing": 0.34, "membersPerRow": 3}]},
        ],
    }
    write_json(MAP / "Planet.json", {
        "// note": f"The world map: {count} zones, one per level of the level list, on a planet of radius {radius}. Written by tools/map/make_map.py from content/scenes/SampleScene.json; run it again after changing the level list.",
        "root": planet})


if __name__ == "__main__":
    write_materials()
    kinds = write_units()
    write_details()
    write_planet(level_list(), kinds)
