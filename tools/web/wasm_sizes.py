#!/usr/bin/env python3
"""Where the bytes of the browser build's .wasm go: its sections, and its code by library.

Link a copy with function names kept (the link command of roadsquad.js with --profiling-funcs
added; the names do not change the code), then:

    wasm_sizes.py roadsquad.wasm

Code is grouped by the function names (C++ names are demangled by the linker's name section).
"""
import re
import sys
from collections import Counter


def leb(data, pos):
    result = shift = 0
    while True:
        byte = data[pos]
        pos += 1
        result |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return result, pos


GROUPS = [
    ("Bullet (physics)", r"^(bt|_?btAligned|gim|GIM|BT_)|::bt[A-Z]|\bbt[A-Z]"),
    ("SQLite (preference store)", r"^(sqlite3|_?sqlite|vdbe|btree|pager|wal|fts|json|unix)|^[a-z][A-Za-z]*(Vdbe|Btree|Pager|Expr|Select|Where)"),
    ("SDL2 and SDL2_mixer", r"^(SDL_|Mix_|_?SDL|Emscripten_|music_|WAV_|SDLCALL)"),
    ("nlohmann-json", r"nlohmann"),
    ("game (roadsquad::)", r"roadsquad::"),
    ("engine (rs::)", r"\brs::|rs_web|rs_compat"),
    ("C++ standard library", r"^std::|std::__2::|__cxa|__cxxabiv|operator new|operator delete|__gxx|_Unwind"),
    ("C library and runtime", r"^(__|_?str|mem|printf|fprintf|snprintf|vfprintf|malloc|free|dlmalloc|sbrk|fmt_|pop_arg|qsort|emscripten|stackAlloc|stackSave|stackRestore|dynCall|invoke_|legalstub|pthread|_?errno|fopen|fwrite|fread|fclose|fflush|atoi|strtod|scalbn|frexp|log|exp|pow|sin|cos|tan|atan|sqrt|floor|ceil)"),
]


def main(path):
    data = open(path, "rb").read()
    assert data[:4] == b"\0asm", "not a wasm file"
    pos = 8
    sections = Counter()
    bodies = []
    names = {}
    imported_functions = 0
    while pos < len(data):
        section_id = data[pos]
        size, start = leb(data, pos + 1)
        end = start + size
        label = {1: "type", 2: "import", 3: "function", 5: "memory", 6: "global", 7: "export",
                 9: "elem", 10: "code", 11: "data", 12: "datacount", 13: "tag"}.get(section_id, "other")
        if section_id == 0:
            name_len, p = leb(data, start)
            label = "custom:" + data[p:p + name_len].decode()
            if label == "custom:name":
                q = p + name_len
                while q < end:
                    sub, q = leb(data, q)
                    sub_size, q = leb(data, q)
                    if sub == 1:
                        count, r = leb(data, q)
                        for _ in range(count):
                            index, r = leb(data, r)
                            n, r = leb(data, r)
                            names[index] = data[r:r + n].decode("utf-8", "replace")
                            r += n
                    q += sub_size
        if section_id == 2:
            count, p = leb(data, start)
            for _ in range(count):
                for _ in range(2):
                    n, p = leb(data, p)
                    p += n
                kind = data[p]
                p += 1
                if kind == 0:
                    _, p = leb(data, p)
                    imported_functions += 1
                elif kind == 1:
                    p += 1
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif kind == 2:
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif kind == 3:
                    p += 2
                else:
                    p += 1
                    _, p = leb(data, p)
        if section_id == 10:
            count, p = leb(data, start)
            for i in range(count):
                body, q = leb(data, p)
                bodies.append((imported_functions + i, q - p + body))
                p = q + body
        sections[label] += end - pos
        pos = end
    total = len(data)
    print(f"{path}: {total} bytes")
    for label, size in sections.most_common():
        if not label.startswith("custom:"):
            print(f"  section {label:<10} {size:>9}  {100 * size / total:5.1f} %")
    groups = Counter()
    for index, size in bodies:
        name = names.get(index, "")
        for group, pattern in GROUPS:
            if re.search(pattern, name):
                groups[group] += size
                break
        else:
            groups["other"] += size
    code = sum(size for _, size in bodies)
    print(f"  code by library ({code} bytes):")
    for group, size in groups.most_common():
        print(f"    {group:<28} {size:>9}  {100 * size / code:5.1f} %")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
