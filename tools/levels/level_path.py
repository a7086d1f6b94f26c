"""The road of a level as a polyline on the ground: positions and headings by distance along it.

Levels are laid out along the road: an object says how far along the road it stands (s, in
metres from the start) and how far to the side (x, right positive), and the path turns that
into a position and a heading in the level's space. Headings are degrees about the vertical,
0 facing +z (north), 90 facing +x.
"""
import math


class LevelPath:
    def __init__(self, points):
        if len(points) < 2:
            raise ValueError("a road needs at least two points")
        self.points = [tuple(map(float, p)) for p in points]
        self.lengths = [0.0]
        for a, b in zip(self.points, self.points[1:]):
            self.lengths.append(self.lengths[-1] + math.dist(a, b))

    @property
    def length(self):
        return self.lengths[-1]

    def _segment(self, s):
        s = max(0.0, min(s, self.length))
        for i in range(len(self.points) - 1):
            if s <= self.lengths[i + 1] or i == len(self.points) - 2:
                return i, s - self.lengths[i]
        raise AssertionError

    def heading(self, s):
        i, _ = self._segment(s)
        (ax, az), (bx, bz) = self.points[i], self.points[i + 1]
        return math.degrees(math.atan2(bx - ax, bz - az))

    def at(self, s, x=0.0):
        """Position (x, z) at distance s, x metres to the right of the centre line."""
        i, t = self._segment(s)
        (ax, az), (bx, bz) = self.points[i], self.points[i + 1]
        length = math.dist((ax, az), (bx, bz))
        fx, fz = (bx - ax) / length, (bz - az) / length
        # Right of forward (fx, fz) on a y-up, z-forward ground is (fz, -fx).
        return (ax + fx * t + fz * x, az + fz * t - fx * x)

    def distance_to(self, x, z):
        """Shortest distance from a ground point to the centre line."""
        best = float("inf")
        for (ax, az), (bx, bz) in zip(self.points, self.points[1:]):
            dx, dz = bx - ax, bz - az
            t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)))
            best = min(best, math.dist((x, z), (ax + dx * t, az + dz * t)))
        return best
