"""JSON for generated content that stays small and still reads well in a diff.

A list or object that fits on one line within WIDTH characters is written on one line; a
bigger one puts each item on its own line, one space deeper. A change to one placement or one
vertex touches one line, and the files are about half the size of fully indented ones.
"""
import json

WIDTH = 100


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _write(value, depth, out):
    pad = " " * depth
    flat = _flat(value)
    if not isinstance(value, (list, dict)) or len(flat) + len(pad) <= WIDTH or not value:
        out.append(flat)
        return
    inner = " " * (depth + 1)
    if isinstance(value, list):
        out.append("[\n")
        for i, item in enumerate(value):
            out.append(inner)
            _write(item, depth + 1, out)
            out.append(",\n" if i + 1 < len(value) else "\n")
        out.append(pad + "]")
    else:
        out.append("{\n")
        items = list(value.items())
        for i, (key, item) in enumerate(items):
            out.append(inner + json.dumps(key, ensure_ascii=False) + ": ")
            _write(item, depth + 1, out)
            out.append(",\n" if i + 1 < len(items) else "\n")
        out.append(pad + "}")


def dumps(value):
    out = []
    _write(value, 0, out)
    return "".join(out) + "\n"


def dump(value, f):
    f.write(dumps(value))
