# Draws the HUD's currency and boss icons as small PNGs (no image library needed).
# Usage: python3 tools/icons/currency_icons.py content/resources/Sprites/Icons
import math, struct, sys, zlib

S = 120          # icon size in pixels
SS = 3           # supersampling per axis

def png(path, pixels):
    raw = b''.join(b'\x00' + bytes(row) for row in pixels)
    def chunk(tag, data):
        c = tag + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', S, S, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))

def render(shade):
    rows = []
    for y in range(S):
        row = []
        for x in range(S):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    u = (x + (sx + 0.5) / SS) / S
                    v = 1.0 - (y + (sy + 0.5) / SS) / S   # y up
                    c = shade(u, v)
                    if c:
                        a = c[3]
                        acc[0] += c[0] * a; acc[1] += c[1] * a; acc[2] += c[2] * a; acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                row += [int(acc[0] / acc[3] * 255 + .5), int(acc[1] / acc[3] * 255 + .5),
                        int(acc[2] / acc[3] * 255 + .5), int(a * 255 + .5)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows

def hexc(h, a=1.0):
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)

OUT = hexc('20180F')

def box(u, v, cx, cy, hw, hh, r):
    qx = abs(u - cx) - hw + r; qy = abs(v - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

def money(u, v):
    d = math.hypot(u - .5, v - .5)
    if d > .47: return None
    if d > .42: return OUT
    if d > .34: return hexc('E8A317') if v < .5 + (u - .5) * .3 else hexc('F7C948')
    # embossed star
    ang = math.atan2(v - .5, u - .5); r = d / .22
    k = math.cos(5 * (ang - math.pi / 2)) * .5 + .5
    if r < .55 + .45 * k ** 3: return hexc('FFF2B0')
    return hexc('F2B62B')

def oil(u, v):
    d = box(u, v, .5, .5, .30, .42, .08)
    if d > 0: return None
    if d > -.045: return OUT
    for band in (.30, .70):
        if abs(v - band) < .055: return hexc('8E5BD8')
    if abs(v - .5) < .012 or abs(v - .85) < .01 or abs(v - .15) < .01: return hexc('3A3A40')
    return hexc('2B2B31') if u > .42 else hexc('45454E')

def steel(u, v):
    # an ingot: a trapezoid with a lighter top face
    if v < .18 or v > .74: return None
    t = (v - .18) / .56
    half = .44 - .14 * t
    if abs(u - .5) > half: return None
    edge = min(half - abs(u - .5), v - .18, .74 - v)
    if edge < .04: return OUT
    if v > .56: return hexc('C9D3DD')
    return hexc('7F8FA3') if u < .5 else hexc('97A6B8')

def boss(u, v):
    d = math.hypot(u - .5, v - .5)
    if d > .48: return None
    if d > .43: return OUT
    # skull
    sk = math.hypot((u - .5) / .26, (v - .56) / .24)
    jaw = box(u, v, .5, .33, .14, .08, .04)
    if sk < 1 or jaw < 0:
        for ex in (.40, .60):
            if math.hypot(u - ex, v - .55) < .07: return hexc('2A0C0C')
        if abs(u - .5) < .035 and .43 < v < .48: return hexc('2A0C0C')
        if jaw < 0 and abs(((u - .5) / .07) % 1 - .5) < .12 and v < .36: return hexc('2A0C0C')
        return hexc('F4EFE6')
    return hexc('D63A2F')

for name, shade in (('Money', money), ('Oil', oil), ('Steel', steel), ('Boss', boss)):
    png(f'{sys.argv[1]}/{name}.png', render(shade))
