#!/usr/bin/env python3
"""Packs the content folder into the form a build ships: the designers' folder stays indented
and diffable in git, and the build folder gets the same files, smaller.

- JSON (and music scores, which are JSON) is written without whitespace: the same keys in the
  same order and the same values.
- Every file that gets at least a tenth smaller by it is gzip-compressed under its own name;
  the engine (ContentFile) recognises gzip's first two bytes and inflates it as it reads, so
  paths and folder listings are those of the repository. Images and OGG sounds are compressed
  already and stay as they are.
- Notes for people (*.md) and git's placeholders (.gitkeep) are left out.
- With --fonts DIR, the UI's faces (DejaVu Sans and its bold) go into fonts/, cut down to the
  characters the game's texts use: every character of every text in the content, plus printable
  ASCII, Latin-1 and common punctuation for texts made in code (numbers, names). The game reads
  its faces from there before the system's; `roadsquad --validate` checks that every shipped
  text's characters are in them. Without fontTools (scripts/install-deps installs it) the pack
  has no fonts, with a warning, and the game uses the system's faces.

The output is the same bytes on every run (no time stamps in the gzip headers), so an unchanged
content folder packs to an unchanged build.

    pack_content.py SOURCE_DIR TARGET_DIR [--no-compress] [--fonts DIR]
"""
import argparse
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile

JSON_ENDINGS = (".json", ".score")
LEFT_OUT_ENDINGS = (".md", ".gitkeep")
ALREADY_COMPRESSED = (".png", ".ogg", ".jpg")
MIN_SAVING = 0.10
FACES = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")
# Always kept: printable ASCII, Latin-1, dashes, quotes, bullet and ellipsis, the euro and
# trade mark signs, and the replacement character.
BASE_CHARACTERS = ([range(0x20, 0x7F), range(0xA0, 0x100), range(0x2010, 0x2028),
                    [0x20AC, 0x2122, 0xFFFD]])


def texts_in(value, out):
    if isinstance(value, str):
        out.update(ord(c) for c in value)
    elif isinstance(value, list):
        for item in value:
            texts_in(item, out)
    elif isinstance(value, dict):
        for item in value.values():
            texts_in(item, out)


def characters_used(source):
    """Every character of every string in the content's JSON, plus the base set."""
    used = set()
    for block in BASE_CHARACTERS:
        used.update(block)
    for folder, _, files in os.walk(source):
        for name in files:
            if name.endswith(".json"):
                try:
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        texts_in(json.load(f), used)
                except ValueError:
                    pass  # reported by the game and the validator
    return sorted(c for c in used if c >= 0x20)


def cut_fonts(source, font_folder):
    """The UI faces cut down to the content's characters: {name: bytes}, or {} without fontTools."""
    if not shutil.which("pyftsubset"):
        print("pack_content: pyftsubset (fontTools) is missing: the pack has no fonts and the game "
              "uses the system's (scripts/install-deps installs it)", file=sys.stderr)
        return {}
    unicodes = ",".join(f"U+{c:04X}" for c in characters_used(source))
    fonts = {}
    with tempfile.TemporaryDirectory(prefix="pack-content-") as scratch:
        for face in FACES:
            out = os.path.join(scratch, face)
            # No hinting: the text renderer does not use it.
            subprocess.run(["pyftsubset", os.path.join(font_folder, face), f"--unicodes={unicodes}",
                            "--no-hinting", "--desubroutinize", "--drop-tables+=FFTM",
                            f"--output-file={out}"], check=True)
            with open(out, "rb") as f:
                fonts[face] = f.read()
    return fonts


def compact_json(path, data):
    try:
        parsed = json.loads(data.decode("utf-8"))
    except ValueError as error:
        # A broken file goes as it is: the game and the validator report it with their message.
        print(f"pack_content: {path} is not valid JSON ({error}); copied as is", file=sys.stderr)
        return data
    return json.dumps(parsed, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def packed(name, data, compress):
    if not compress or name.endswith(ALREADY_COMPRESSED):
        return data
    squeezed = gzip.compress(data, compresslevel=9, mtime=0)
    return squeezed if len(squeezed) <= len(data) * (1 - MIN_SAVING) else data


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("--no-compress", action="store_true",
                        help="only take the whitespace out of the JSON")
    parser.add_argument("--fonts", metavar="DIR",
                        help="the folder of the UI faces to cut down into fonts/")
    args = parser.parse_args()
    if not os.path.isdir(args.source):
        sys.exit(f"pack_content: {args.source} is not a folder")
    if os.path.isdir(args.target):
        shutil.rmtree(args.target)
    before = after = count = 0
    for folder, subfolders, files in os.walk(args.source):
        subfolders.sort()
        out_folder = os.path.join(args.target, os.path.relpath(folder, args.source))
        os.makedirs(out_folder, exist_ok=True)
        for name in sorted(files):
            if name.endswith(LEFT_OUT_ENDINGS):
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            before += len(data)
            if name.endswith(JSON_ENDINGS):
                data = compact_json(path, data)
            data = packed(name, data, not args.no_compress)
            with open(os.path.join(out_folder, name), "wb") as f:
                f.write(data)
            after += len(data)
            count += 1
    if args.fonts:
        os.makedirs(os.path.join(args.target, "fonts"), exist_ok=True)
        for face, data in cut_fonts(args.source, args.fonts).items():
            data = packed(face, data, not args.no_compress)
            with open(os.path.join(args.target, "fonts", face), "wb") as f:
                f.write(data)
            after += len(data)
            count += 1
    print(f"pack_content: {count} files, {before} -> {after} bytes in {args.target}")


if __name__ == "__main__":
    main()
