# Writes the gate's part meshes (vertex-coloured primitives) as .mesh.json files.
# Usage: python3 tools/gates/gate_meshes.py content/resources/LevelObjects/Gates/Meshes
import json, os, sys

out = sys.argv[1]
CONCRETE, CONCRETE_DARK = "#B9B5AC", "#8F8B83"
STEEL, STEEL_DARK, STEEL_LIGHT = "#8E99A3", "#5E6973", "#A9B4BE"
YELLOW, BLACK = "#F2C230", "#26282B"

def box(size, position, color, rotation=None):
    part = {"primitive": "Box", "size": size, "position": position, "color": color}
    if rotation:
        part["rotation"] = rotation
    return part

def cyl(radius, height, position, color, segments=16, rotation=None):
    part = {"primitive": "Cylinder", "radius": radius, "height": height, "position": position,
            "color": color, "segments": segments}
    if rotation:
        part["rotation"] = rotation
    return part

def write(path, note, parts):
    full = os.path.join(out, path + ".mesh.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump({"// note": note, "kind": "Mesh", "mergeSubMeshes": True, "parts": parts}, f,
                  indent=1)
        f.write("\n")

# A concrete pillar beside the road, 1.3 wide, 3.6 tall, with a base, a cap and a hazard band.
pillar = [
    box([1.5, 0.3, 1.5], [0, 0.15, 0], CONCRETE_DARK),
    box([1.3, 3.1, 1.3], [0, 1.85, 0], CONCRETE),
    box([1.5, 0.2, 1.5], [0, 3.5, 0], CONCRETE_DARK),
]
for k in range(4):
    pillar.append(box([1.34, 0.16, 1.34], [0, 0.55 + 0.32 * k, 0], YELLOW if k % 2 == 0 else BLACK))
write("Gates/Meshes/Pillar", "A concrete gate pillar with a hazard band. Origin on the ground.", pillar)

# One steel leaf, 4 wide and 2.8 tall, facing -z: frame, panel, braces, yellow kick plate.
leaf = [
    box([4.0, 2.5, 0.18], [0, 1.45, 0], STEEL),
    box([4.1, 0.22, 0.3], [0, 2.75, 0], STEEL_DARK),
    box([4.1, 0.22, 0.3], [0, 1.45, 0], STEEL_DARK),
    box([0.22, 2.8, 0.3], [-1.95, 1.4, 0], STEEL_DARK),
    box([0.22, 2.8, 0.3], [1.95, 1.4, 0], STEEL_DARK),
    box([0.16, 1.45, 0.26], [-0.95, 2.05, 0], STEEL_DARK, [0, 0, 52]),
    box([0.16, 1.45, 0.26], [0.95, 2.05, 0], STEEL_DARK, [0, 0, -52]),
]
for k in range(8):
    leaf.append(box([0.5, 0.32, 0.32], [-1.75 + 0.5 * k, 0.16, 0], YELLOW if k % 2 == 0 else BLACK))
write("Gates/Meshes/Sash", "One sliding steel leaf of a gate, 4 m wide. Origin at its bottom centre.", leaf)

# The beam over the gate with the collector the paid currency flies into.
beam = [
    box([10.8, 0.45, 1.1], [0, 0, 0], STEEL_DARK),
    box([10.9, 0.08, 1.16], [0, 0.24, 0], STEEL),
    cyl(0.75, 0.5, [0, 0.45, 0], STEEL, 20),
    cyl(0.85, 0.12, [0, 0.72, 0], YELLOW, 20),
    cyl(0.55, 0.06, [0, 0.76, 0], BLACK, 20),
]
for k in range(10):
    beam.append(box([0.54, 0.3, 0.06], [-2.43 + 0.54 * k, -0.02, -0.56], YELLOW if k % 2 == 0 else BLACK))
write("Gates/Meshes/Beam", "The beam over a gate with the collector on top. Origin at the beam's centre.", beam)

