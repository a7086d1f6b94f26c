# Writes the gate's lock icon: a white padlock on transparent pixels (tinted in the UI).
# Usage: python3 tools/gates/lock_sprite.py content/resources/LevelObjects/Gates/Sprites/Lock.png
import math, struct, sys, zlib

N = 128
SS = 4  # supersamples per axis

def inside(x, y):
    # y grows downwards. Body: rounded rectangle.
    bx0, by0, bx1, by1, r = 22, 58, 106, 120, 14
    def in_round_rect(px, py):
        if px < bx0 or px > bx1 or py < by0 or py > by1:
            return False
        cx = min(max(px, bx0 + r), bx1 - r)
        cy = min(max(py, by0 + r), by1 - r)
        return (px - cx) ** 2 + (py - cy) ** 2 <= r * r
    body = in_round_rect(x, y)
    # Keyhole: a round head and a slot, cut out of the body.
    hole = (x - 64) ** 2 + (y - 84) ** 2 <= 10 ** 2 or (abs(x - 64) <= 4.5 and 84 <= y <= 104)
    if body:
        return not hole
    # Shackle: a half ring over the body with straight legs into it.
    cx, cy, ro, ri = 64, 48, 31, 19
    d = math.hypot(x - cx, y - cy)
    if y <= cy and ri <= d <= ro:
        return True
    if cy < y < by0 + 2 and (cx - ro <= x <= cx - ri or cx + ri <= x <= cx + ro):
        return True
    return False

rows = []
for j in range(N):
    row = bytearray([0])
    for i in range(N):
        hits = 0
        for sj in range(SS):
            for si in range(SS):
                if inside(i + (si + 0.5) / SS, j + (sj + 0.5) / SS):
                    hits += 1
        a = round(255 * hits / (SS * SS))
        row += bytes([255, 255, 255, a])
    rows.append(bytes(row))

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
png += chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
