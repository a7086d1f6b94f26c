#!/usr/bin/env python3
"""Loudness of a recording from SDL's disk audio driver (raw 16-bit little-endian, interleaved).

    audio_levels.py FILE [--rate 44100] [--channels 2]

Prints one line per second of sound: the second and its RMS level (0..32767), and the peak.
"""

import argparse
import array
import math
import sys


def levels(path, rate, channels):
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) - len(data) % 2])
    if sys.byteorder != "little":
        samples.byteswap()
    per_second = rate * channels
    out = []
    for start in range(0, len(samples), per_second):
        chunk = samples[start:start + per_second]
        if len(chunk) < per_second // 2:
            break  # a last sliver says nothing
        out.append(math.sqrt(sum(s * s for s in chunk) / len(chunk)))
    return out, (max(abs(s) for s in samples) if samples else 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--rate", type=int, default=44100)
    parser.add_argument("--channels", type=int, default=2)
    args = parser.parse_args()
    rms, peak = levels(args.file, args.rate, args.channels)
    for second, value in enumerate(rms):
        print(f"second {second} rms {value:.1f}")
    print(f"peak {peak}")


if __name__ == "__main__":
    main()
