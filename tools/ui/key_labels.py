#!/usr/bin/env python3
"""Gives every label with words a localisation key, as the editor's Reset of a localised label
does: the key is the lower-case name of the outermost object below the root, "_", and the
lower-case letters and digits of the label's text. It adds the label component next to each
unkeyed Text in the templates and scenes named (default: all of content/), adds the English
text to content/localization/en.json, and lists the keys that still lack a German or Spanish
text, which a translator then writes.

    python3 tools/ui/key_labels.py [FILE ...]
"""

import collections
import glob
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
LOCALISED = ("LocalizationItemRichText", "UiLocalizationItemText")


def has_words(text):
    plain = re.sub(r"<[^>]*>", "", text)
    return any(c.isalpha() and (c.isascii() or 0xC0 <= ord(c) <= 0x4FF) and c not in "×÷"
               for c in plain)


def key_for(root_name, text):
    plain = re.sub(r"<[^>]*>", "", text)
    return root_name.lower() + "_" + "".join(c.lower() for c in plain if c.isascii() and c.isalnum())


def find_unkeyed(obj, outer, found):
    comps = obj.get("components", [])
    texts = [c for c in comps if isinstance(c, dict) and c.get("type") == "Text"]
    if texts and not any(isinstance(c, dict) and c.get("type") in LOCALISED for c in comps):
        text = texts[0].get("text", "")
        if has_words(text):
            found.append((text, key_for(outer, text)))
    for child in obj.get("children", []):
        if isinstance(child, dict):
            find_unkeyed(child, outer or child.get("name", "object"), found)


def main(files):
    files = files or (glob.glob(os.path.join(CONTENT, "resources", "**", "*.json"), recursive=True) +
                      glob.glob(os.path.join(CONTENT, "scenes", "*.json")))
    english_path = os.path.join(CONTENT, "localization", "en.json")
    english = json.load(open(english_path), object_pairs_hook=collections.OrderedDict)
    added = []
    for path in files:
        try:
            data = json.load(open(path))
        except (OSError, ValueError):
            continue
        if not isinstance(data, dict):
            continue
        roots = [data["root"]] if "root" in data else data.get("objects", [])
        found = []
        for root in roots:
            if isinstance(root, dict):
                for child in root.get("children", []):
                    if isinstance(child, dict):
                        find_unkeyed(child, child.get("name", "object"), found)
                find_unkeyed({"components": root.get("components", [])}, root.get("name", "root"), found)
        if not found:
            continue
        text = open(path).read()
        for label, key in found:
            needle = '"text": ' + json.dumps(label)
            at = text.find(needle)
            if at < 0:
                needle = '"text": ' + json.dumps(label, ensure_ascii=False)
                at = text.find(needle)
            if at < 0:
                print(f"{path}: cannot place a key for {label!r}; add it by hand", file=sys.stderr)
                continue
            start = text.rfind("{", 0, at)
            depth = 0
            for end in range(start, len(text)):
                depth += {"{": 1, "}": -1}.get(text[end], 0)
                if depth == 0:
                    break
            text = (text[:end + 1] + ', { "type": "LocalizationItemRichText", "key": "%s" }' % key +
                    text[end + 1:])
            english.setdefault(key, label)
            added.append(key)
        json.loads(text)
        open(path, "w").write(text)
        print(f"{os.path.relpath(path, ROOT)}: {len(found)} labels keyed")
    with open(english_path, "w") as out:
        json.dump(english, out, indent=2, ensure_ascii=False)
        out.write("\n")
    for language in ("de", "es"):
        table = json.load(open(os.path.join(CONTENT, "localization", language + ".json")))
        for key in english:
            if key not in table:
                print(f"{language}: needs {key}: {english[key]!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
