#pragma once
// ImageGeometry: the triangles of the image types, as plain functions of a rectangle and
// texture coordinates, so fills and slices can be checked without a scene.
//   Simple    one quad.
//   Sliced    nine quads: corners keep the border size, edges stretch one way, the middle
//             both (borders shrink together when the rectangle is smaller than they are).
//   Filled    the part `amount` (0..1) of the rectangle: Horizontal / Vertical from an edge,
//             Radial90 from a corner, Radial180 from an edge's middle, Radial360 from the
//             middle starting at an edge; radial fills run clockwise or counter-clockwise and
//             measure angles in the rectangle's normalised space, so a quarter is a quadrant.
// uv rectangles are (xMin, yMin, xMax, yMax).

#include "engine/core/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_mesh.h"

namespace rs {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// Fill origins, by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90
// BottomLeft 0 / TopLeft 1 / TopRight 2 / BottomRight 3; Radial180 and Radial360 Bottom 0 /
// Left 1 (Radial180) or Right 1 (Radial360) / Top 2 / Right 3 (Radial180) or Left 3 (Radial360).
namespace FillOrigin {
enum Horizontal { Left = 0, Right = 1 };
enum Vertical { Bottom = 0, Top = 1 };
enum Radial90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum Radial180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
enum Radial360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };
}  // namespace FillOrigin

namespace ImageGeometry {

void Simple(UiMesh& mesh, const Rect& rect, Vector4 uv, Color color);
// `border` is left, bottom, right, top in rectangle units; `innerUv` the uvs inside it.
void Sliced(UiMesh& mesh, const Rect& rect, Vector4 outerUv, Vector4 innerUv, Vector4 border,
            bool fillCenter, Color color);
void Filled(UiMesh& mesh, const Rect& rect, Vector4 uv, FillMethod method, int origin, float amount,
            bool clockwise, Color color);
// The largest rectangle of the given aspect (width / height) inside `rect`, placed by `pivot`.
Rect PreserveAspect(const Rect& rect, float aspect, Vector2 pivot);

}  // namespace ImageGeometry
}  // namespace rs
