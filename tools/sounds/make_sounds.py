#!/usr/bin/env python3
"""Writes the game's sounds: short mono effects as OGG Vorbis files made from tones, noise and
envelopes, and the music loops as scores (notes the game's synthesiser renders at load).

Each effect is rendered as 16-bit PCM, encoded with oggenc (a fixed stream serial, so the bytes
come out the same on every run) and then heard again: sox decodes the OGG and its loudness (RMS)
and length must match the rendered sound's, so an encoder fault never ships a silent or clipped
effect. Both tools come from scripts/install-deps (vorbis-tools, sox).

    python3 tools/sounds/make_sounds.py            # writes content/resources/Audio/
    python3 tools/sounds/make_sounds.py --check    # fails when the files on disk differ

Everything is seeded, so running it again writes the same bytes. No recorded samples are used.
"""

import argparse
import io
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
# Vorbis quality 2 (about 40 kbit/s at this rate, mono): the effects are short and noisy, so the
# fixed setup header is most of each file; higher qualities cost bytes nobody hears.
OGG_QUALITY = 2
# How far the decoded OGG may stray from the rendered sound before the generator refuses it.
MAX_RMS_CHANGE_DB = 1.0
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "resources", "Audio")


class Noise:
    """xorshift32, so the noise is the same on every machine."""

    def __init__(self, seed):
        self.state = seed or 1

    def next(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s / 2147483647.5 - 1.0


def envelope(t, duration, attack, decay, sustain, release):
    note_off = duration - release
    def held(at):
        if at < attack:
            return at / attack if attack > 0 else 1.0
        if at < attack + decay:
            return 1.0 - (1.0 - sustain) * (at - attack) / decay
        return sustain
    if t < note_off:
        return held(t)
    return held(note_off) * max(0.0, 1.0 - (t - note_off) / release) if release > 0 else 0.0


def voice(wave_form, f0, f1, duration, volume, env=(0.002, 0.05, 0.6, 0.05), start=0.0,
          seed=1, duty=0.5, vibrato=0.0):
    """One tone or noise with an exponential sweep from f0 to f1 (for noise: a low-pass cut-off)."""
    return dict(wave=wave_form, f0=f0, f1=f1 or f0, duration=duration, volume=volume, env=env,
                start=start, seed=seed, duty=duty, vibrato=vibrato)


def render(voices, length=None):
    frames = int(round((length or max(v["start"] + v["duration"] for v in voices)) * RATE))
    mix = [0.0] * frames
    for v in voices:
        start = int(round(v["start"] * RATE))
        count = int(round(v["duration"] * RATE))
        noise = Noise(v["seed"])
        phase = 0.0
        filtered = 0.0
        for i in range(count):
            if start + i >= frames:
                break
            t = i / RATE
            u = i / count
            f = v["f0"] * (v["f1"] / v["f0"]) ** u
            if v["vibrato"]:
                f *= 1.0 + v["vibrato"] * math.sin(2 * math.pi * 6.0 * t)
            w = v["wave"]
            if w == "sine":
                s = math.sin(2 * math.pi * phase)
            elif w == "square":
                s = 1.0 if phase < v["duty"] else -1.0
            elif w == "triangle":
                s = 4 * phase - 1 if phase < 0.5 else 3 - 4 * phase
            elif w == "saw":
                s = 2 * phase - 1
            else:
                a = 1.0 - math.exp(-2 * math.pi * f / RATE)
                filtered += a * (noise.next() - filtered)
                s = filtered
            phase = (phase + f / RATE) % 1.0
            mix[start + i] += s * v["volume"] * envelope(t, v["duration"], *v["env"])
    return mix


def loop_rotor(seconds, blade_hz):
    """Filtered noise chopped by the blades; a whole number of chops, so it loops cleanly."""
    frames = int(round(seconds * RATE))
    noise = Noise(77)
    out = []
    filtered = 0.0
    low = 0.0
    for i in range(frames):
        t = i / RATE
        a = 1.0 - math.exp(-2 * math.pi * 900 / RATE)
        filtered += a * (noise.next() - filtered)
        chop = 0.35 + 0.65 * max(0.0, math.sin(2 * math.pi * blade_hz * t)) ** 3
        low = math.sin(2 * math.pi * blade_hz * 2 * t) * 0.25
        out.append((filtered * 1.6 + low) * chop * 0.55)
    return out


def wav_bytes(samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 1.0 if peak <= 0.98 else 0.98 / peak  # never clip, never wrap
    data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * gain)) * 32767)))
                    for s in samples)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)
    return buffer.getvalue()


def sox_stats(path):
    """RMS amplitude and length in seconds of a sound file, as sox hears it."""
    result = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"sox could not read {path}: {result.stderr.strip()}")
    rms = re.search(r"RMS\s+amplitude:\s+([\d.eE+-]+)", result.stderr)
    length = re.search(r"Length \(seconds\):\s+([\d.eE+-]+)", result.stderr)
    if not rms or not length:
        raise RuntimeError(f"sox gave no statistics for {path}")
    return float(rms.group(1)), float(length.group(1))


def ogg_bytes(name, wav):
    """Encodes one effect as OGG Vorbis and checks by ear that it still sounds like itself."""
    with tempfile.TemporaryDirectory(prefix="make-sounds-") as folder:
        wav_path = os.path.join(folder, name + ".wav")
        ogg_path = os.path.join(folder, name + ".ogg")
        with open(wav_path, "wb") as out:
            out.write(wav)
        subprocess.run(["oggenc", "--quiet", "--quality", str(OGG_QUALITY), "--serial", "1",
                        "--output", ogg_path, wav_path], check=True)
        wav_rms, wav_length = sox_stats(wav_path)
        ogg_rms, ogg_length = sox_stats(ogg_path)
        change_db = 20 * math.log10(max(ogg_rms, 1e-9) / max(wav_rms, 1e-9))
        if abs(change_db) > MAX_RMS_CHANGE_DB or abs(ogg_length - wav_length) > 0.001:
            raise RuntimeError(f"{name}: the OGG sounds different (RMS {wav_rms:.4f} -> "
                               f"{ogg_rms:.4f}, length {wav_length:.3f} s -> {ogg_length:.3f} s)")
        with open(ogg_path, "rb") as encoded:
            return encoded.read()


def effects():
    n, sq, si, tr, saw = "noise", "square", "sine", "triangle", "saw"
    crack = (0.001, 0.03, 0.3, 0.05)
    return {
        # One shot for each weapon kind.
        "ShotRifle": render([voice(n, 6500, 900, 0.11, 0.8, crack, seed=11),
                             voice(sq, 230, 90, 0.07, 0.25, (0.001, 0.02, 0.4, 0.03))]),
        "ShotSniper": render([voice(n, 9000, 600, 0.24, 0.9, (0.001, 0.05, 0.3, 0.15), seed=12),
                              voice(sq, 300, 60, 0.12, 0.3, (0.001, 0.03, 0.4, 0.06)),
                              voice(si, 1800, 900, 0.2, 0.12, (0.01, 0.05, 0.5, 0.12), start=0.03)]),
        "ShotShotgun": render([voice(n, 3500, 300, 0.22, 1.0, (0.001, 0.06, 0.35, 0.12), seed=13),
                               voice(si, 120, 45, 0.16, 0.5, (0.001, 0.05, 0.5, 0.08))]),
        "ShotRocket": render([voice(n, 800, 3000, 0.35, 0.7, (0.02, 0.1, 0.6, 0.15), seed=14),
                              voice(saw, 140, 260, 0.3, 0.15, (0.02, 0.1, 0.5, 0.12))]),
        "ShotTank": render([voice(n, 1800, 150, 0.42, 1.0, (0.001, 0.1, 0.4, 0.25), seed=15),
                            voice(si, 90, 35, 0.38, 0.7, (0.002, 0.1, 0.5, 0.2))]),
        "ShotEnemy": render([voice(n, 4200, 700, 0.1, 0.7, crack, seed=16),
                             voice(sq, 170, 70, 0.07, 0.25, (0.001, 0.02, 0.4, 0.03))]),
        # Blasts and hits.
        "Explosion": render([voice(n, 1500, 110, 0.75, 1.0, (0.003, 0.2, 0.45, 0.45), seed=23),
                             voice(si, 80, 30, 0.7, 0.6, (0.01, 0.2, 0.6, 0.4))]),
        "Hit": render([voice(n, 3000, 1200, 0.06, 0.6, (0.001, 0.02, 0.3, 0.03), seed=31),
                       voice(tr, 520, 300, 0.05, 0.25, (0.001, 0.015, 0.4, 0.02))]),
        # Pickups: a coin rings, oil glugs, steel clinks.
        "PickupMoney": render([voice(sq, 1320, 0, 0.07, 0.25, (0.002, 0.03, 0.6, 0.03), duty=0.25),
                               voice(sq, 1760, 0, 0.12, 0.25, (0.002, 0.04, 0.5, 0.07), start=0.06,
                                     duty=0.25)]),
        "PickupOil": render([voice(si, 260, 520, 0.09, 0.5, (0.005, 0.03, 0.6, 0.04)),
                             voice(si, 330, 700, 0.1, 0.45, (0.005, 0.03, 0.6, 0.05), start=0.08)]),
        "PickupSteel": render([voice(tr, 2100, 1900, 0.16, 0.35, (0.001, 0.04, 0.3, 0.1)),
                               voice(si, 3150, 3000, 0.14, 0.2, (0.001, 0.03, 0.3, 0.1)),
                               voice(n, 8000, 4000, 0.03, 0.25, (0.001, 0.01, 0.3, 0.015), seed=41)]),
        # Gates: each stack paid ticks, the sashes grind open with a bell on top.
        "GatePay": render([voice(tr, 900, 1100, 0.07, 0.45, (0.001, 0.02, 0.5, 0.03)),
                           voice(n, 5000, 2000, 0.025, 0.2, (0.001, 0.01, 0.3, 0.01), seed=51)]),
        "GateOpen": render([voice(n, 400, 250, 0.65, 0.45, (0.05, 0.2, 0.7, 0.25), seed=52),
                            voice(saw, 70, 55, 0.6, 0.2, (0.05, 0.2, 0.6, 0.25)),
                            voice(si, 784, 0, 0.5, 0.3, (0.002, 0.1, 0.4, 0.3), start=0.1),
                            voice(si, 1175, 0, 0.45, 0.22, (0.002, 0.1, 0.4, 0.3), start=0.18)]),
        # A chest or building spilling its goods.
        "ChestDrop": render([voice(n, 1200, 300, 0.3, 0.6, (0.002, 0.08, 0.4, 0.15), seed=61),
                             voice(tr, 180, 120, 0.25, 0.4, (0.002, 0.06, 0.4, 0.12)),
                             voice(sq, 988, 0, 0.08, 0.18, (0.002, 0.03, 0.5, 0.04), start=0.12,
                                   duty=0.25),
                             voice(sq, 1319, 0, 0.1, 0.18, (0.002, 0.03, 0.5, 0.05), start=0.19,
                                   duty=0.25)]),
        # A building's door rolling or swinging open: a ratchet of short clicks over a rumble.
        "DoorOpen": render([voice(n, 2500, 1500, 0.02, 0.35, (0.001, 0.008, 0.3, 0.008),
                                  start=i * 0.045, seed=90 + i) for i in range(11)] +
                           [voice(saw, 60, 48, 0.5, 0.12, (0.03, 0.1, 0.7, 0.15))]),
        # The helicopter's rotor: a loop of 12 chops a second.
        "Rotor": loop_rotor(1.0, 12.0),
        # The boss: an alarm when the fight starts, the rocket salvo's launch.
        "BossAlarm": render([voice(sq, 440, 660, 0.35, 0.3, (0.01, 0.05, 0.8, 0.05), duty=0.4),
                             voice(sq, 440, 660, 0.35, 0.3, (0.01, 0.05, 0.8, 0.05), start=0.4,
                                   duty=0.4)]),
        "BossRocket": render([voice(n, 600, 2600, 0.45, 0.8, (0.03, 0.1, 0.6, 0.2), seed=71),
                              voice(saw, 90, 200, 0.4, 0.2, (0.03, 0.1, 0.5, 0.2))]),
        # The interface.
        "Click": render([voice(tr, 1200, 700, 0.035, 0.5, (0.001, 0.01, 0.5, 0.015))]),
        "WindowShow": render([voice(si, 500, 1000, 0.14, 0.3, (0.01, 0.04, 0.6, 0.06)),
                              voice(n, 2000, 6000, 0.12, 0.12, (0.02, 0.04, 0.5, 0.05), seed=81)]),
        "WindowHide": render([voice(si, 900, 450, 0.12, 0.25, (0.005, 0.04, 0.6, 0.06)),
                              voice(n, 5000, 1500, 0.1, 0.1, (0.01, 0.04, 0.5, 0.05), seed=82)]),
        # The end of a level: a rising fanfare or a falling line.
        "Victory": render([voice(sq, f, 0, 0.22 if i < 3 else 0.8, 0.22,
                                 (0.005, 0.05, 0.7, 0.1 if i < 3 else 0.4), start=i * 0.15, duty=0.3)
                           for i, f in enumerate([523, 659, 784, 1047])] +
                          [voice(tr, 262, 0, 1.25, 0.35, (0.01, 0.2, 0.6, 0.4))]),
        "Defeat": render([voice(tr, f, f * 0.97, 0.3 if i < 3 else 0.7, 0.4,
                                (0.005, 0.05, 0.7, 0.1 if i < 3 else 0.4), start=i * 0.25,
                                vibrato=0.01 if i == 3 else 0.0)
                          for i, f in enumerate([392, 370, 349, 294])]),
    }


def drum_kit():
    return {
        "kick": {"waveform": "Sine", "volume": 0.75, "gate": 0.5, "slide": 0.35,
                 "envelope": [0.002, 0.12, 0.0, 0.02]},
        "snare": {"waveform": "Noise", "volume": 0.35, "gate": 0.35,
                  "envelope": [0.001, 0.08, 0.0, 0.02]},
        "hat": {"waveform": "Noise", "volume": 0.12, "gate": 0.25,
                "envelope": [0.001, 0.03, 0.0, 0.01]},
    }


def score(tempo, instruments, tracks, beats=32, volume=0.55):
    kit = drum_kit()
    kit.update(instruments)
    return {"// note": "written by tools/sounds/make_sounds.py; the game renders it at load",
            "tempo": tempo, "beats": beats, "sampleRate": RATE, "volume": volume,
            "instruments": kit, "tracks": tracks}


def bass_line(roots, pattern):
    return " ".join(pattern.replace("R", root) for root in roots)


def music():
    lead = {"waveform": "Square", "volume": 0.22, "dutyCycle": 0.25, "gate": 0.85,
            "envelope": [0.005, 0.08, 0.55, 0.05]}
    bass = {"waveform": "Triangle", "volume": 0.55, "gate": 0.8, "envelope": [0.004, 0.1, 0.6, 0.04]}
    pad = {"waveform": "Saw", "volume": 0.07, "gate": 1.0, "envelope": [0.3, 0.5, 0.7, 0.4]}
    straight = [{"instrument": "kick", "notes": "C2:1 - C2:1 -"},
                {"instrument": "snare", "notes": "-:1 E6:1 -:1 E6:1"},
                {"instrument": "hat", "notes": "C8:0.5 C8:0.5 C8:0.5 C8:0.5"}]
    return {
        # The desert outpost: A minor, brisk.
        "MusicDesert": score(124, {"lead": lead, "bass": bass}, straight + [
            {"instrument": "bass", "notes": bass_line(["A1", "A1", "F1", "G1"] * 2, "R:0.5 R:0.5 - R:0.5 R:0.5 R:1")},
            {"instrument": "lead", "notes": "A4:1 C5:0.5 E5:0.5 D5:1 C5:1 A4:1 G4:1 A4:2 "
                                            "F4:1 A4:0.5 C5:0.5 B4:1 G4:1 E4:2 -:2 "
                                            "A4:1 C5:0.5 E5:0.5 A5:1 G5:1 F5:1 E5:1 D5:2 "
                                            "C5:1 B4:1 G4:1 B4:1 A4:2 -:2"}]),
        # The green valley: G major, light.
        "MusicValley": score(112, {"lead": dict(lead, waveform="Triangle", volume=0.35), "bass": bass,
                                    "pad": pad}, straight[:1] + straight[2:] + [
            {"instrument": "bass", "notes": bass_line(["G1", "E1", "C2", "D2"] * 2, "R:1 R:0.5 R:0.5 R:1 R:1")},
            {"instrument": "pad", "notes": "G3:4 E3:4 C4:4 D4:4"},
            {"instrument": "lead", "notes": "D5:1 B4:0.5 G4:0.5 B4:1 D5:1 E5:2 D5:2 "
                                            "C5:1 E5:0.5 G5:0.5 E5:1 C5:1 D5:2 -:2 "
                                            "D5:1 B4:0.5 G4:0.5 B4:1 D5:1 G5:2 F#5:2 "
                                            "E5:1 C5:1 A4:1 F#4:1 G4:2 -:2"}]),
        # The army camp: D minor march.
        "MusicCamp": score(118, {"lead": lead, "bass": dict(bass, waveform="Square", volume=0.25, dutyCycle=0.5)}, [
            {"instrument": "kick", "notes": "C2:1 C2:0.5 C2:0.5 C2:1 -:1"},
            {"instrument": "snare", "notes": "E6:0.5 E6:0.25 E6:0.25 -:1 E6:0.5 E6:0.5 E6:1"},
            {"instrument": "hat", "notes": "C8:1"},
            {"instrument": "bass", "notes": bass_line(["D2", "D2", "A#1", "C2"] * 2, "R:0.5 R:0.5 R:0.5 R:0.5 R:1 R:1")},
            {"instrument": "lead", "notes": "D5:0.5 D5:0.5 F5:1 A5:1 F5:1 G5:1 F5:0.5 E5:0.5 D5:2 "
                                            "A#4:1 D5:1 F5:1 D5:1 E5:2 -:2 "
                                            "D5:0.5 D5:0.5 F5:1 A5:1 C6:1 A#5:1 A5:1 G5:2 "
                                            "F5:1 E5:1 C5:1 E5:1 D5:2 -:2"}]),
        # The rocky pass: E minor, driving.
        "MusicPass": score(132, {"lead": dict(lead, dutyCycle=0.5, volume=0.18), "bass": dict(bass, waveform="Saw", volume=0.22)}, straight + [
            {"instrument": "bass", "notes": bass_line(["E1", "E1", "C2", "D2"] * 2, "R:0.5 R:0.5 R:0.5 R:0.5 R:0.5 R:0.5 R:0.5 R:0.5")},
            {"instrument": "lead", "notes": "E5:1 G5:1 B5:1 A5:0.5 G5:0.5 F#5:2 E5:2 "
                                            "C5:1 E5:1 G5:1 F#5:1 D5:2 -:2 "
                                            "E5:1 G5:1 B5:1 D6:1 C6:1 B5:1 A5:2 "
                                            "G5:1 F#5:1 D5:1 F#5:1 E5:2 -:2"}]),
        # The world map: calm, F major, between two fights.
        "MusicMap": score(100, {"lead": dict(lead, waveform="Triangle", volume=0.3), "bass": bass,
                                "pad": pad}, [
            {"instrument": "hat", "notes": "C8:1"},
            {"instrument": "bass", "notes": bass_line(["F1", "D2", "A#1", "C2"] * 2, "R:2 R:2")},
            {"instrument": "pad", "notes": "F3:4 D3:4 A#3:4 C4:4"},
            {"instrument": "lead", "notes": "C5:1 A4:1 F4:1 A4:1 D5:2 C5:2 A#4:1 D5:1 F5:1 D5:1 C5:4 "
                                            "C5:1 A4:1 F4:1 A4:1 D5:2 F5:2 E5:1 C5:1 G4:1 E5:1 F5:4"}]),
        # The canyon highway (the tank column): slow and heavy, C minor.
        "MusicCanyon": score(96, {"lead": dict(lead, waveform="Saw", volume=0.12, gate=0.95),
                                   "bass": dict(bass, volume=0.65), "pad": pad}, [
            {"instrument": "kick", "notes": "C2:1 -:0.5 C2:0.5 C2:1 -:1"},
            {"instrument": "snare", "notes": "-:1 E6:1 -:1 E6:1"},
            {"instrument": "hat", "notes": "C8:0.5"},
            {"instrument": "bass", "notes": bass_line(["C2", "C2", "G#1", "A#1"] * 2, "R:1.5 R:0.5 R:2")},
            {"instrument": "pad", "notes": "C4:4 C4:4 G#3:4 A#3:4"},
            {"instrument": "lead", "notes": "C5:2 D#5:1 G5:1 F5:2 D#5:2 D5:2 A#4:2 C5:4 "
                                            "G#4:2 C5:1 D#5:1 D5:2 A#4:2 C5:4 -:4"}], beats=32),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    for tool in ("oggenc", "sox"):
        if not shutil.which(tool):
            print(f"make_sounds: {tool} is missing (scripts/install-deps installs it)", file=sys.stderr)
            return 1
    files = {name + ".ogg": ogg_bytes(name, wav_bytes(samples))
             for name, samples in effects().items()}
    for name, data in music().items():
        files[os.path.join("Music", name + ".score")] = (json.dumps(data, indent=1) + "\n").encode()
    stale = []
    for relative, data in sorted(files.items()):
        path = os.path.join(OUT, relative)
        if args.check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(relative)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    total = sum(len(d) for d in files.values())
    # Effects written as WAV before they were OGG would load instead of the new files.
    old = [] if args.check else [n for n in os.listdir(OUT) if n.endswith(".wav")]
    for name in old:
        os.remove(os.path.join(OUT, name))
    if stale:
        print("make_sounds: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"make_sounds: {len(files)} files, {total} bytes in {os.path.relpath(OUT, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
