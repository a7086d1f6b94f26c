"""Small builders for UI template JSON (1080 x 1920 reference screen), shared by the map tools."""

import json
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"
RESOURCES = CONTENT / "resources"


def rect(anchor_min=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full():
    return rect()


def centred(pos, size, anchor=(0.5, 0.5)):
    return rect(anchor, anchor, (0.5, 0.5), pos, size)


def image(color, sprite="Builtin/White", raycast=False, sliced=False, **extra):
    c = {"type": "UiImage", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c["fields"] = {"type": "Sliced"}
    c.update(extra)
    return c


def filled_image(color, method="Horizontal"):
    return {"type": "UiImage", "sprite": "Builtin/White", "fields": {"type": "Filled"},
            "fillMethod": method, "fillOrigin": 0, "fillAmount": 0, "color": color,
            "raycastTarget": False}


def text(value, size, color="#FFFFFF", style="Bold", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "fontStyle": style,
            "alignment": align, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
            "color": color, "raycastTarget": False}


def outline(distance=4):
    return {"type": "UiOutline", "effectColor": "#101418D8", "effectDistance": [distance, -distance]}


def canvas_root(sorting_order, raycaster=True):
    components = [full(), {"type": "Canvas", "renderMode": "ScreenSpaceOverlay",
                           "sortingOrder": sorting_order},
                  {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                   "referenceResolution": [1080, 1920], "screenMatchMode": "MatchWidthOrHeight",
                   "matchWidthOrHeight": 0.5}]
    if raycaster:
        components.append({"type": "GraphicRaycaster"})
    return components


def timing(duration, curve=None, real_time=True, delay=0):
    info = {"duration": duration, "isNeedIgnoreTimeScale": real_time}
    if delay:
        info["delay"] = delay
    if curve:
        info["curve"] = curve
    return info


EASE_OUT = [[0, 0, 0, 2], [1, 1, 0, 0]]
EASE_IN_OUT = [[0, 0, 0, 0], [1, 1, 0, 0]]


def node(name, components, children=None, **extra):
    n = {"name": name, "components": components}
    n.update(extra)
    if children:
        n["children"] = children
    return n


def write(path, note, root, key="root"):
    target = RESOURCES / path if key == "root" else CONTENT / path
    target.parent.mkdir(parents=True, exist_ok=True)
    document = {"// note": note, key: root}
    target.write_text(json.dumps(document, indent=1, ensure_ascii=False) + "\n")
    print("wrote", target.relative_to(CONTENT.parent))
