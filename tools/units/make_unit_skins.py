#!/usr/bin/env python3
"""Writes how the friendly units look as their kind is upgraded, and the blue unit set.

    tools/units/make_unit_skins.py

From the base part meshes of each kind (content/resources/Units/Meshes, Weapons/Meshes) it
writes:
  Units/Meshes/Skins/<Mesh>L<k>.mesh.json   the look from upgrade level k on: a yellow squad
                                            band and a vest, then armour plates and a bigger gun,
                                            for the rifleman at the top a visored helmet and a
                                            drum-fed rifle; tanks get side skirts, then turret
                                            armour and a longer barrel
  Units/Meshes/Blue/<Mesh>.mesh.json         every mesh above (base and skins) in the blue set's
                                            colours: army greens become blues, tan becomes pale
                                            blue; skin, steel and the squad band stay
  Units/Alternative/<Kind>.json              the blue unit of the kind: the unit's own template
                                            with its meshes and skins swapped for the blue ones
and prints the UpgradedSkinComponent each unit template carries (the unit templates are
hand-made; their skin entries must match what this writes, which the content tests check).
"""
import copy
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "content", "resources")

BAND = "#F2C230"      # the squad's colour band
ARMOUR = "#3B4A2A"    # vests and plates, a darker olive
STEEL = "#5B6167"
GLASS = "#2A3540"
GOLD = "#E0B040"
DARK = "#1D1E20"

# Army greens to blues, tan to pale blue; everything else keeps its colour.
BLUE = {
    "#56682F": "#3565B0", "#4A5729": "#2C5596", "#434F25": "#264A84", "#3B4A2A": "#203F70",
    "#5E7034": "#3A6DB8", "#4D5C2A": "#2B5290", "#93A65A": "#6E9BDB", "#7F914B": "#5A86C8",
    "#C2A266": "#A9C3E6", "#A68A54": "#8AA6CF", "#3B3A2C": "#27303F", "#8E9A58": "#6E8FC4",
}


def r(v):
    return round(float(v), 4)


def load_mesh(path):
    with open(os.path.join(RES, path + ".mesh.json")) as f:
        return json.load(f)


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def box(size, position, color, rotation=None):
    part = {"primitive": "Box", "size": [r(v) for v in size], "position": [r(v) for v in position],
            "color": color}
    if rotation:
        part["rotation"] = rotation
    return part


def cylinder(radius, height, position, color, rotation=None, segments=12):
    part = {"primitive": "Cylinder", "radius": r(radius), "height": r(height),
            "position": [r(v) for v in position], "color": color, "segments": segments}
    if rotation:
        part["rotation"] = rotation
    return part


def sphere(radius, position, color, scale=None):
    part = {"primitive": "Sphere", "radius": r(radius), "position": [r(v) for v in position],
            "color": color, "segments": 12, "rings": 6}
    if scale:
        part["scale"] = scale
    return part


def body_extent(mesh):
    """Half width and half depth of a torso's body (its first capsule)."""
    p = mesh["parts"][0]
    sx, _, sz = p.get("scale", [1, 1, 1])
    return p["radius"] * sx, p["radius"] * sz


def scaled(mesh, factor, along_z=None):
    """The mesh grown by `factor` about its origin (or stretched along z by `along_z`)."""
    out = copy.deepcopy(mesh)
    fx = fy = factor
    fz = along_z if along_z else factor
    for p in out["parts"]:
        p["position"] = [r(p["position"][0] * fx), r(p["position"][1] * fy),
                         r(p["position"][2] * fz)]
        if "size" in p:
            p["size"] = [r(p["size"][0] * fx), r(p["size"][1] * fy), r(p["size"][2] * fz)]
        if "radius" in p:
            p["radius"] = r(p["radius"] * (fx if not along_z else 1.0))
        if "height" in p:
            # Cylinders along z (barrels) are turned 90 degrees about x: their height runs along z.
            along = abs(p.get("rotation", [0, 0, 0])[0]) == 90
            p["height"] = r(p["height"] * (fz if along else fy))
    return out


def extent_z(mesh):
    hi = -1e9
    top = -1e9
    for p in mesh["parts"]:
        z = p["position"][2]
        half = p["size"][2] / 2 if "size" in p else p.get("height", 0) / 2
        hi = max(hi, z + half)
        top = max(top, p["position"][1] + (p["size"][1] / 2 if "size" in p else p.get("radius", 0)))
    return hi, top


# --- Looks by level ---

def torso_skin(mesh, level):
    out = copy.deepcopy(mesh)
    w, d = body_extent(mesh)
    parts = out["parts"]
    # A vest over the body with the squad band across the chest.
    parts.append(box([2 * w + 0.04, 0.34, 2 * d + 0.04], [0, 0.03, 0], ARMOUR))
    parts.append(box([2 * w + 0.06, 0.05, 2 * d + 0.06], [0, -0.06, 0], BAND))
    if level >= 4:
        # Shoulder plates and a chest plate.
        for side in (-1, 1):
            parts.append(box([0.17, 0.07, 0.24], [side * (w + 0.02), 0.25, 0], STEEL))
            parts.append(box([0.15, 0.02, 0.22], [side * (w + 0.02), 0.29, 0], BAND))
        parts.append(box([0.32, 0.22, 0.05], [0, 0.1, d + 0.04], STEEL))
    if level >= 6:
        parts.append(box([0.12, 0.08, 0.02], [0, 0.12, d + 0.075], GOLD))
    out["// note"] = f"{mesh.get('// note', '')} Upgrade look from level {level}."
    return out


def helmet_skin(mesh, level, hat=False):
    out = copy.deepcopy(mesh)
    parts = out["parts"]
    if hat:
        parts.append(cylinder(0.192, 0.04, [0, 0.1, 0], BAND))
        if level >= 4:
            parts.append(cylinder(0.38, 0.02, [0, 0.065, 0], "#A68A54"))
            parts.append(box([0.26, 0.06, 0.05], [0, 0.03, 0.17], GLASS, [-10, 0, 0]))
    else:
        if level >= 4:
            # A bigger steel-olive helmet over the old one, with a visor.
            parts.append(sphere(0.235, [0, 0.08, -0.01], "#4D5C2A", [1, 0.8, 1]))
            parts.append(box([0.3, 0.07, 0.05], [0, 0.03, 0.2], GLASS, [-10, 0, 0]))
        parts.append(cylinder(0.237 if level >= 4 else 0.222, 0.045, [0, 0.075, -0.01], BAND))
        if level >= 6:
            parts.append(box([0.05, 0.05, 0.32], [0, 0.27, -0.01], GOLD))
    out["// note"] = f"{mesh.get('// note', '')} Upgrade look from level {level}."
    return out


def gun_skin(mesh, level):
    factor = 1.25 if level < 6 else 1.35
    out = scaled(mesh, factor)
    front, top = extent_z(out)
    parts = out["parts"]
    # A scope on top and the squad band near the muzzle.
    parts.append(cylinder(0.035, 0.2, [0, top + 0.04, front * 0.35], DARK, [90, 0, 0], 8))
    parts.append(box([0.11, 0.11, 0.04], [0, 0.03, front * 0.7], BAND))
    if level >= 6:
        parts.append(cylinder(0.08, 0.07, [0, -0.08, front * 0.3], DARK, [0, 0, 90]))
    out["// note"] = f"{mesh.get('// note', '')} Upgrade look from level {level}: bigger."
    return out


def hull_skin(mesh, level):
    out = copy.deepcopy(mesh)
    parts = out["parts"]
    # Side skirts over the tracks, with the squad band along them.
    for side in (-1, 1):
        parts.append(box([0.06, 0.3, 2.24], [side * 0.94, 0.44, 0], "#4D5C2A"))
        parts.append(box([0.065, 0.05, 2.0], [side * 0.945, 0.48, 0], BAND))
    if level >= 4:
        parts.append(box([1.0, 0.06, 0.3], [0, 0.82, 0.55], STEEL))
    out["// note"] = f"{mesh.get('// note', '')} Upgrade look from level {level}: armour skirts."
    return out


def turret_skin(mesh, level):
    out = copy.deepcopy(mesh)
    parts = out["parts"]
    parts.append(box([0.7, 0.05, 0.12], [0, 0.42, 0.3], BAND))
    if level >= 4:
        for side in (-1, 1):
            parts.append(box([0.07, 0.32, 0.9], [side * 0.535, 0.2, -0.06], STEEL))
        parts.append(box([0.9, 0.34, 0.06], [0, 0.2, 0.6], STEEL))
    out["// note"] = f"{mesh.get('// note', '')} Upgrade look from level {level}: turret armour."
    return out


def cannon_skin(mesh, level):
    out = scaled(mesh, 1.0, along_z=1.35)
    front, _ = extent_z(out)
    out["parts"].append(cylinder(0.13, 0.22, [0, 0, front + 0.06], "#4D5C2A", [90, -180, 0]))
    out["parts"].append(cylinder(0.11, 0.06, [0, 0, front * 0.5], BAND, [90, -180, 0]))
    out["// note"] = f"{mesh.get('// note', '')} Upgrade look from level {level}: a longer barrel."
    return out


# Per kind: renderer paths in the unit template -> (base mesh, how its look grows), and the
# levels from which a new look applies.
INFANTRY_PATHS = {
    "torso": "Model/Body/UpperBody/Torso",
    "head": "Model/Body/UpperBody/Torso/Head",
}
KINDS = {
    "Soldier": dict(levels=[2, 4, 6], gun=("Model/Body/UpperBody/Torso/Hand/Rifle/Model",
                                           "Weapons/Meshes/Rifle"),
                    torso="Units/Meshes/SoldierTorso", head="Units/Meshes/SoldierHead"),
    "Sniper": dict(levels=[2, 4], gun=("Model/Body/UpperBody/Torso/Hand/SniperRifle/Model",
                                       "Weapons/Meshes/SniperRifle"),
                   torso="Units/Meshes/SniperTorso", head="Units/Meshes/SniperHead", hat=True),
    "Shotgun": dict(levels=[2, 4], gun=("Model/Body/UpperBody/Torso/Hand/Shotgun/Model",
                                        "Weapons/Meshes/Shotgun"),
                    torso="Units/Meshes/ShotgunTorso", head="Units/Meshes/SoldierHead"),
    "RocketBomber": dict(levels=[2, 4], gun=("Model/Body/UpperBody/Torso/Hand/RocketLauncher/Model",
                                             "Weapons/Meshes/RocketLauncher"),
                         torso="Units/Meshes/RocketTorso", head="Units/Meshes/RocketHead"),
}
TANK = dict(levels=[2, 4],
            parts={"Model/Hull": ("Units/Meshes/TankHull", hull_skin),
                   "Model/Hull/Turret/TurretTop": ("Units/Meshes/TankTurret", turret_skin),
                   "Model/Hull/Turret/TurretTop/Mantlet/Barrel": ("Weapons/Meshes/TankCannon",
                                                                  cannon_skin)})


def skin_path(base, level):
    return f"Units/Meshes/Skins/{base.split('/')[-1]}L{level}"


def blue_path(mesh_path):
    return f"Units/Meshes/Blue/{mesh_path.split('/')[-1]}"


def recolour(mesh):
    out = copy.deepcopy(mesh)
    for p in out["parts"]:
        p["color"] = BLUE.get(p["color"].upper(), p["color"])
    out["// note"] = (mesh.get("// note", "") + " The blue unit set's colours.").strip()
    return out


def kind_looks(kind):
    """renderer path -> [(level, mesh path, mesh)] from level 0 on, for one kind."""
    looks = {}
    if kind == "Tank":
        for path, (base, grow) in TANK["parts"].items():
            mesh = load_mesh(base)
            looks[path] = [(0, base, mesh)] + [(k, skin_path(base, k), grow(mesh, k))
                                               for k in TANK["levels"]]
        return looks
    kind_parts = KINDS[kind]
    torso, head = load_mesh(kind_parts["torso"]), load_mesh(kind_parts["head"])
    gun_path, gun_base = kind_parts["gun"]
    gun = load_mesh(gun_base)
    looks[INFANTRY_PATHS["torso"]] = [(0, kind_parts["torso"], torso)] + [
        (k, skin_path(kind_parts["torso"], k), torso_skin(torso, k)) for k in kind_parts["levels"]]
    looks[INFANTRY_PATHS["head"]] = [(0, kind_parts["head"], head)] + [
        (k, skin_path(kind_parts["head"], k), helmet_skin(head, k, kind_parts.get("hat", False)))
        for k in kind_parts["levels"]]
    # The gun grows from the second look on.
    gun_looks = [(0, gun_base, gun)]
    for k in kind_parts["levels"][1:]:
        gun_looks.append((k, skin_path(gun_base, k), gun_skin(gun, k)))
    looks[gun_path] = gun_looks
    return looks


def skin_component(looks, blue):
    """The UpgradedSkinComponent of a unit: per level the meshes of every renderer that
    changes there (and level 0 puts every renderer back to its base look)."""
    levels = sorted({k for entries in looks.values() for k, _, _ in entries})
    by_level = {}
    for level in levels:
        skins = []
        for renderer, entries in looks.items():
            worn = [e for e in entries if e[0] <= level][-1]
            mesh = blue_path(worn[1]) if blue else worn[1]
            skins.append({"renderer": renderer, "skinMesh": mesh, "materials": ["Materials/Parts"]})
        by_level[str(level)] = {"skins": skins}
    return {"type": "UpgradedSkinComponent", "skinsByUpgradeInfo": by_level}


def template_meshes(data, prefix=""):
    """(object path, mesh path) of every MeshFilter in a template, nested templates included."""
    found = []

    def walk(obj, path):
        name = obj.get("name")
        here = path
        if obj.get("template"):
            nested = json.load(open(os.path.join(RES, obj["template"] + ".json")))
            root_name = name or nested["root"].get("name", "GameObject")
            here = f"{path}/{root_name}" if path else root_name
            for o_path, mesh in template_meshes(nested):
                # Paths inside the nested file start at its root, which is `here` in ours.
                rest = o_path.split("/", 1)[1] if "/" in o_path else ""
                found.append((f"{here}/{rest}" if rest else here, mesh))
            for child in obj.get("children", []):
                walk(child, here)
            return
        here = f"{path}/{name}" if path else name
        for c in obj.get("components", []):
            if c.get("type") == "MeshFilter" and isinstance(c.get("mesh"), str):
                found.append((here, c["mesh"]))
        for child in obj.get("children", []):
            walk(child, here)

    walk(data["root"], "")
    return found


PREVIEWS = os.path.join(ROOT, "tools", "model_preview", "scenes")


def preview_scene(name, note, blue):
    """Fresh units on the left, the same kinds at their last look on the right, as the crowd
    camera sees them (tools/model_preview/render_units.sh renders it)."""
    objects = [
        {"name": "Sun", "components": [
            {"type": "Transform", "localRotation": [50, -30, 0]},
            {"type": "Light", "color": "#FFF4E0", "intensity": 1.1, "shadows": "Soft"}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "sun": "Sun"}]},
        {"name": "Sand", "components": [
            {"type": "Transform", "localPosition": [0, -0.05, 0], "localScale": [80, 0.1, 80]},
            {"type": "MeshFilter", "mesh": "Primitives/Box"},
            {"type": "MeshRenderer", "materials": ["Levels/Materials/Sand"]}]},
        {"name": "Road", "components": [
            {"type": "Transform", "localScale": [3, 0.02, 80]},
            {"type": "MeshFilter", "mesh": "Primitives/Box"},
            {"type": "MeshRenderer", "materials": ["Levels/Materials/Road"]}]},
        {"name": "Camera", "tag": "MainCamera", "components": [
            {"type": "Transform", "localPosition": [0, 8.6, -7.6], "localRotation": [45, 0, 0]},
            {"type": "Camera", "fieldOfView": 58, "nearClipPlane": 0.3, "farClipPlane": 200}]},
    ]
    infantry = ["Soldier", "Sniper", "Shotgun", "RocketBomber"]
    folder = "Units/Alternative" if blue else "Units"
    for side, upgraded in ((-1, False), (1, True)):
        spots = [(round(side * (0.9 + 0.8 * i), 2), 0, 1.4) for i in range(4)] + [(side * 2.1, 0, -1.4)]
        for kind, at in zip(infantry + ["Tank"], spots):
            behaviour = "TankUnit" if kind == "Tank" else "FollowerPlayer"
            overrides = {".": {"fields": {"Transform": {"localPosition": list(at),
                                                       "localRotation": [0, 180, 0]},
                                          behaviour: {"enabled": False}}}}
            if upgraded:
                for renderer, entries in kind_looks(kind).items():
                    mesh = entries[-1][1]
                    inner = renderer
                    overrides[inner] = {"fields": {"MeshFilter": {
                        "mesh": blue_path(mesh) if blue else mesh}}}
            objects.append({"template": f"{folder}/{kind}",
                            "name": f"{'Upgraded' if upgraded else 'Fresh'}{kind}",
                            "overrides": overrides})
    write_json(os.path.join(PREVIEWS, name + ".json"),
               {"// note": note + " Written by tools/units/make_unit_skins.py.", "// frames": 20,
                "objects": objects})


def main():
    written = 0
    for kind in list(KINDS) + ["Tank"]:
        looks = kind_looks(kind)
        for entries in looks.values():
            for level, path, mesh in entries:
                if level > 0:
                    write_json(os.path.join(RES, path + ".mesh.json"), mesh)
                    written += 1
                write_json(os.path.join(RES, blue_path(path) + ".mesh.json"), recolour(mesh))
                written += 1
        unit = json.load(open(os.path.join(RES, f"Units/{kind}.json")))
        root_name = unit["root"]["name"]
        overrides = {}
        for obj_path, mesh in template_meshes(unit):
            if not mesh.startswith(("Units/Meshes/", "Weapons/Meshes/")):
                continue
            blue = blue_path(mesh)
            if not os.path.exists(os.path.join(RES, blue + ".mesh.json")):
                write_json(os.path.join(RES, blue + ".mesh.json"), recolour(load_mesh(mesh)))
                written += 1
            inner = obj_path.split("/", 1)[1] if "/" in obj_path else "."
            overrides[inner] = {"fields": {"MeshFilter": {"mesh": blue}}}
        overrides["Model"] = {"fields": {"UpgradedSkinComponent": {
            "skinsByUpgradeInfo": skin_component(looks, True)["skinsByUpgradeInfo"]}}}
        alternative = {
            "// note": f"The blue {kind} of the alternative unit set (remote switch "
                       f"is_alternative_characters): Units/{kind} with the blue meshes and skins. "
                       f"Written by tools/units/make_unit_skins.py.",
            "root": {"template": f"Units/{kind}", "name": root_name, "overrides": overrides}}
        write_json(os.path.join(RES, f"Units/Alternative/{kind}.json"), alternative)
        component = skin_component(looks, False)
        # The unit template's own entry must match.
        model = next(c for c in unit["root"]["children"] if c.get("name") == "Model")
        mine = next((c for c in model.get("components", [])
                     if c.get("type") == "UpgradedSkinComponent"), None)
        if mine != component:
            print(f"make_unit_skins: Units/{kind}.json: its Model's UpgradedSkinComponent should be",
                  file=sys.stderr)
            print(json.dumps(component), file=sys.stderr)
    preview_scene("UpgradeLooksPreview", "Each friendly kind fresh (left) and at its last "
                  "upgrade look (right), facing the camera.", False)
    preview_scene("BlueUnitsPreview", "The blue unit set, fresh (left) and at its last upgrade "
                  "look (right), facing the camera.", True)
    print(f"make_unit_skins: wrote {written} meshes and the blue units under Units/Alternative")


if __name__ == "__main__":
    sys.exit(main())
