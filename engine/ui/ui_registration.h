#pragma once
// RegisterUiComponents: names every UI component for data (templates and scenes) with its base
// type, and installs the sprite and font loaders: sprites from PNG files (the whole picture)
// or from ".sprite.json" descriptions ({"texture": "UI/Icons", "rect": [x, y, w, h],
// "border": [l, b, r, t], "pixelsPerUnit": 100} or {"generated": "RoundedRect24"}), fonts from
// ".ttf" files (with "<path>-Bold.ttf" as the bold face when there is one), all below
// content/resources/. Call once at start-up; calling again is harmless.

namespace rs {

void RegisterUiComponents();

}  // namespace rs
