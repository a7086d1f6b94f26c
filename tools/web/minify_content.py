#!/usr/bin/env python3
"""Copies the content folder for the browser build with every JSON file written compactly.

The designers' files are indented for reading and diffing; a page downloads them, so the web
build packs them without the whitespace (same keys in the same order, same values). Files
that are not JSON are copied as they are; notes for people (*.md) are left out.

    minify_content.py SOURCE_DIR TARGET_DIR
"""
import json
import os
import shutil
import sys


def main(source, target):
    if os.path.isdir(target):
        shutil.rmtree(target)
    saved = 0
    for folder, _, files in os.walk(source):
        out_folder = os.path.join(target, os.path.relpath(folder, source))
        os.makedirs(out_folder, exist_ok=True)
        for name in files:
            path = os.path.join(folder, name)
            out = os.path.join(out_folder, name)
            if name.endswith(".md"):
                continue
            if name.endswith(".json"):
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                try:
                    data = json.loads(text)
                except ValueError as error:
                    # A broken file goes as it is: the game reports it with its own message.
                    print(f"minify_content: {path} is not valid JSON ({error}); copied as is",
                          file=sys.stderr)
                    shutil.copyfile(path, out)
                    continue
                compact = json.dumps(data, ensure_ascii=False, separators=(",", ":"))
                with open(out, "w", encoding="utf-8") as f:
                    f.write(compact)
                saved += len(text.encode("utf-8")) - len(compact.encode("utf-8"))
            else:
                shutil.copyfile(path, out)
    print(f"minify_content: {saved} bytes of whitespace left out")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
