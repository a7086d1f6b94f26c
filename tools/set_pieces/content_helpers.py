"""Small builders for template JSON shared by the set-piece writers: plain objects, mesh parts,
primitive parts and UI rectangles, in the forms content/README.md describes."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "content", "resources")


def r(v):
    return round(float(v), 3)


def write(path, data):
    """Writes content/resources/<path>.json (path without the extension)."""
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(full, ROOT))


def transform(position=(0, 0, 0), rotation=None, scale=None):
    t = {"type": "Transform", "localPosition": [r(c) for c in position]}
    if rotation:
        t["localRotation"] = [r(c) for c in rotation]
    if scale:
        t["localScale"] = [r(c) for c in scale]
    return t


def obj(name, components=(), children=(), position=(0, 0, 0), rotation=None, scale=None,
        id=None, layer=None, active=True):
    o = {"name": name, "components": [transform(position, rotation, scale)] + list(components)}
    if id:
        o["id"] = id
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def shape(name, mesh, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, id=None,
          shadows=True, children=()):
    """A part drawn with one mesh and one material."""
    renderer = {"type": "MeshRenderer", "materials": [material]}
    if not shadows:
        renderer["castShadows"] = False
    return obj(name, [{"type": "MeshFilter", "mesh": mesh}, renderer], children, position,
               rotation, scale, id)


def nested(template, name, position=(0, 0, 0), rotation=None, scale=None, id=None, fields=None):
    t = {"localPosition": [r(c) for c in position]}
    if rotation:
        t["localRotation"] = [r(c) for c in rotation]
    if scale:
        t["localScale"] = [r(c) for c in scale]
    f = {"Transform": t}
    f.update(fields or {})
    o = {"template": template, "name": name, "overrides": {".": {"fields": f}}}
    if id:
        o["id"] = id
    return o


def box(size, position, color, rotation=None):
    p = {"primitive": "Box", "size": [r(c) for c in size], "position": [r(c) for c in position],
         "color": color}
    if rotation:
        p["rotation"] = [r(c) for c in rotation]
    return p


def cylinder(radius, height, position, color, rotation=None, segments=None):
    p = {"primitive": "Cylinder", "radius": r(radius), "height": r(height),
         "position": [r(c) for c in position], "color": color}
    if rotation:
        p["rotation"] = [r(c) for c in rotation]
    if segments:
        p["segments"] = segments
    return p


def mesh(note, parts):
    return {"// note": note, "kind": "Mesh", "parts": parts}


# --- UI ---

def rect(anchor=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": [r(c) for c in position],
            "sizeDelta": [r(c) for c in size]}


def ui(name, rect_component, components=(), children=(), id=None, active=True):
    o = {"name": name, "components": [rect_component] + list(components)}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def image(color, sprite="Builtin/RoundedRect", raycast=False, sliced=True, fill=None):
    c = {"type": "UiImage", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced and not fill:
        c["fields"] = {"type": "Sliced"}
    if fill:
        c["fields"] = {"type": "Filled"}
        c.update(fill)
    return c


def text(value, size, color="#FFFFFF", align="MiddleCenter", bold=True):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align,
         "horizontalOverflow": "Wrap", "verticalOverflow": "Overflow", "color": color,
         "raycastTarget": False}
    if bold:
        t["fontStyle"] = "Bold"
    return t


OUTLINE = {"type": "UiOutline", "effectColor": "#101418D8", "effectDistance": [4, -4]}


def label(name, value, size, position, box_size, color="#FFFFFF", id=None, align="MiddleCenter",
          outline=True):
    comps = [text(value, size, color, align)]
    if outline:
        comps.append(dict(OUTLINE))
    return ui(name, rect((0.5, 0.5), position, box_size), comps, id=id)


def pressed():
    return {"type": "PressedButtonAnimation", "pressedDownScale": 0.92,
            "pressedAnimationInfo": {"duration": 0.06, "isNeedIgnoreTimeScale": True},
            "unpressedAnimationInfo": {"duration": 0.1, "isNeedIgnoreTimeScale": True}}


def button(name, id, caption, color, position, size, font=72, children=()):
    return ui(name, rect((0.5, 0.5), position, size),
              [image(color, raycast=True), {"type": "Button", "targetGraphic": "#" + id},
               pressed()],
              [label("Label", caption, font, (0, 4), (size[0] - 40, size[1]))] + list(children),
              id=id)


def fade(end_alpha, show=0.2, hide=0.16):
    return {"type": "FadeAnimation", "setInBegin": True, "beginAlpha": 0, "endAlpha": end_alpha,
            "showUiAnimationInfo": {"duration": show, "isNeedIgnoreTimeScale": True},
            "hideUiAnimationInfo": {"duration": hide, "isNeedIgnoreTimeScale": True}}


def pop(show=0.28, hide=0.16):
    return {"type": "ScaleAnimation", "setInBegin": True, "beginScale": 0, "endScale": 1,
            "showUiAnimationInfo": {"duration": show,
                                    "curve": [[0, 0, 0, 2.6], [0.7, 1.08, 0, 0], [1, 1, 0, 0]],
                                    "isNeedIgnoreTimeScale": True},
            "hideUiAnimationInfo": {"duration": hide, "isNeedIgnoreTimeScale": True}}


def window_root(name, window_component, children, sorting=30):
    return {"name": name, "components": [
        rect(stretch=True),
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": sorting},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1080, 1920], "screenMatchMode": "MatchWidthOrHeight",
         "matchWidthOrHeight": 0.5},
        {"type": "GraphicRaycaster"}, window_component], "children": children}


def safe_area(children):
    return ui("SafeArea", rect(stretch=True),
              [{"type": "SafeArea", "isSafeAreaX": True, "isSafeAreaY": True}], children)
