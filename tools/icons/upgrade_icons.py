#!/usr/bin/env python3
"""Draws the upgrade icons: a round badge per unit kind with the kind's silhouette (the
alternative picture is the same on a darker badge), and the parameter icons (damage, health,
critical chance). Flat colours with a dark outline, readable at 120 px on the reference screen.

Usage: python3 tools/icons/upgrade_icons.py content/resources/Sprites/Icons
"""
import math
import os
import struct
import sys
import zlib

S = 160
SS = 3


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", S, S, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


# Shapes in unit coordinates (0..1, y down). Each returns True inside.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rot_rect(cx, cy, w, h, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)

    def f(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        return abs(u) <= w / 2 and abs(v) <= h / 2
    return f


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def soldier_body(gun):
    head = circle(0.5, 0.33, 0.11)
    helmet = union(circle(0.5, 0.30, 0.125), rect(0.36, 0.30, 0.64, 0.33))
    torso = rect(0.37, 0.45, 0.63, 0.74)
    legs = union(rect(0.39, 0.74, 0.48, 0.86), rect(0.52, 0.74, 0.61, 0.86))
    return union(head, helmet, torso, legs, gun)


KINDS = {
    "Soldier": ("#4E7A3A", soldier_body(rot_rect(0.58, 0.58, 0.40, 0.06, -30))),
    "Sniper": ("#3E6B7A", soldier_body(rot_rect(0.56, 0.50, 0.66, 0.045, -38))),
    "Shotgun": ("#7A5A3A", soldier_body(rot_rect(0.60, 0.60, 0.30, 0.11, -25))),
    "RocketBomber": ("#7A3E5A", soldier_body(rot_rect(0.50, 0.40, 0.62, 0.11, -20))),
    "Tank": ("#5A6B3A", union(rect(0.22, 0.56, 0.78, 0.74), circle(0.28, 0.74, 0.07), circle(0.5, 0.74, 0.07),
                              circle(0.72, 0.74, 0.07), rect(0.34, 0.42, 0.64, 0.58),
                              rot_rect(0.70, 0.45, 0.34, 0.07, -10))),
}


def heart(x, y):
    x, y = (x - 0.5) * 2.4, (0.46 - y) * 2.4
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def star(x, y):
    dx, dy = x - 0.5, y - 0.52
    r = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    edge = 0.20 + 0.14 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
    return r <= edge


def target(x, y):
    r = math.hypot(x - 0.5, y - 0.5)
    ring = 0.28 <= r <= 0.34 or 0.14 <= r <= 0.20 or r <= 0.06
    cross = (abs(x - 0.5) <= 0.025 and 0.1 <= y <= 0.9) or (abs(y - 0.5) <= 0.025 and 0.1 <= x <= 0.9)
    return ring or cross


PARAMETERS = {
    "ParameterDamage": ("#C8482E", star),
    "ParameterHealth": ("#3FA34D", heart),
    "ParameterCriticalChance": ("#D39B1E", target),
}


def draw(badge, shape, figure="#FFFFFF"):
    badge_rgb = hexc(badge)
    dark = tuple(int(c * 0.45) for c in badge_rgb)
    fig = hexc(figure)
    outline = (32, 30, 28)
    pixels = []
    for py in range(S):
        row = []
        for px in range(S):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = (px + (sx + 0.5) / SS) / S
                    y = (py + (sy + 0.5) / SS) / S
                    r = math.hypot(x - 0.5, y - 0.5)
                    if r > 0.48:
                        continue
                    color = outline if r > 0.44 else (dark if r > 0.41 else badge_rgb)
                    if shape(x, y):
                        color = fig
                    elif any(shape(x + ox, y + oy) for ox, oy in ((0.02, 0), (-0.02, 0), (0, 0.02), (0, -0.02))):
                        color = outline
                    acc[0] += color[0]
                    acc[1] += color[1]
                    acc[2] += color[2]
                    acc[3] += 255
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                row += [int(acc[0] / (acc[3] / 255)), int(acc[1] / (acc[3] / 255)), int(acc[2] / (acc[3] / 255)), int(a)]
            else:
                row += [0, 0, 0, 0]
        pixels.append(row)
    return pixels


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for kind, (badge, shape) in KINDS.items():
        png(os.path.join(out, "Upgrade" + kind + ".png"), draw(badge, shape))
        darker = "#" + "".join("%02X" % int(c * 0.7) for c in hexc(badge))
        png(os.path.join(out, "Upgrade" + kind + "Alternative.png"), draw(darker, shape, "#FFE38A"))
    for name, (badge, shape) in PARAMETERS.items():
        png(os.path.join(out, name + ".png"), draw(badge, shape))
    print("wrote", 2 * len(KINDS) + len(PARAMETERS), "icons to", out)


if __name__ == "__main__":
    main()
