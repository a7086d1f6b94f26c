/*
 * Turns a root canvas and the graphics under it into one mesh and a list of draw batches. Each
 * visited graphic is moved into root space, tinted and clipped to its masks into a cache of its
 * own, which is redone only when one of its inputs changes. The cached triangles are then appended
 * to shared buffers in visiting order, and neighbours with the same texture and material share a
 * batch. The finished buffers replace the live mesh only if their bytes differ from it.
 */
#include "engine/ui/canvas_batcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/ui/canvas_walker.h"
#include "engine/ui/rect_transform.h"

namespace rs {
namespace {

struct ClipVertex {
  Vector3 position;
  Vector4 color;
  Vector2 uv;
};

// Colour and texture coordinates are blended along with the position, so a cut edge shows the same
// picture the whole triangle would.
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t,
          a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon on the inner side of one edge of the clip rectangle.
int ClipEdge(const ClipVertex* in, int count, ClipVertex* out, int axis, float bound,
             bool keepBelow) {
  int n = 0;
  auto inside = [&](const ClipVertex& v) {
    return keepBelow ? v.position[axis] <= bound : v.position[axis] >= bound;
  };
  // Walks the edges a to b, the last one closing back to the first vertex. Inner vertices are
  // kept, and a crossing adds the point where the edge meets the bound.
  for (int i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % count];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[n++] = a;
    if (ia != ib) {
      // The divisor can't be zero, because one end is inside and the other is not. With the bound
      // at 10, a at 4 and b at 16, t is 0.5.
      float t = (bound - a.position[axis]) / (b.position[axis] - a.position[axis]);
      out[n++] = Lerp(a, b, t);
    }
  }
  return n;
}

// Batches cover the index buffer in consecutive runs, and new indices belong to the last batch.
struct Builder {
  MeshData& data;
  std::vector<UiDrawBatch>& batches;

  void StartBatchIfNeeded(const TexturePtr& texture, const MaterialPtr& material) {
    if (!batches.empty() && batches.back().texture == texture &&
        batches.back().material == material)
      return;
    // The last batch is still empty when its graphic was clipped away entirely. It is relabelled
    // instead of left behind, and its indexStart still holds because no index was added since.
    if (!batches.empty() && batches.back().indexCount == 0) {
      batches.back().texture = texture;
      batches.back().material = material;
    } else {
      UiDrawBatch batch;
      batch.texture = texture;
      batch.material = material;
      batch.indexStart = static_cast<uint32_t>(data.indices.size());
      batches.push_back(std::move(batch));
    }
  }

  // Room for n more vertices; returns the first new index.
  uint32_t Grow(size_t n) {
    // The three arrays grow together so that one index fits them all; normals are brought to the
    // same length at the end of Build.
    size_t base = data.positions.size();
    data.positions.resize(base + n);
    data.uvs.resize(base + n);
    data.colors.resize(base + n);
    return static_cast<uint32_t>(base);
  }
};

// A graphic's triangles in root space, tinted and clipped, into its cache.
void BuildGraphic(const UiMesh& mesh, const Matrix4& toRoot, Vector4 tintFactor, bool clipped,
                  const Rect& clip, GraphicBatchCache& out) {
  out.positions.clear();
  out.uvs.clear();
  out.colors.clear();
  out.indices.clear();
  auto transformed = [&](const UiVertex& v) {
    return ClipVertex{Vector3(toRoot * Vector4(v.position, 1.0f)), v.color.ToVec4() * tintFactor,
                      v.uv};
  };
  auto add = [&](const ClipVertex& v) {
    out.positions.push_back(v.position);
    out.colors.push_back(v.color);
    out.uvs.push_back(v.uv);
    return static_cast<uint32_t>(out.positions.size() - 1);
  };
  if (!clipped) {
    for (const UiVertex& v : mesh.vertices) add(transformed(v));
    // Leftover indices that don't make a whole triangle are dropped: 8 indices become 6.
    out.indices.assign(mesh.indices.begin(),
                       mesh.indices.begin() + static_cast<long>(mesh.indices.size() / 3 * 3));
    return;
  }
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    // Each cut adds at most one vertex to a convex polygon, so a triangle has at most 7 after four
    // cuts and 16 places are enough.
    std::array<ClipVertex, 16> a, b;
    a[0] = transformed(mesh.vertices[mesh.indices[i]]);
    a[1] = transformed(mesh.vertices[mesh.indices[i + 1]]);
    a[2] = transformed(mesh.vertices[mesh.indices[i + 2]]);
    bool allInside = true;
    for (int k = 0; k < 3; ++k) {
      Vector3 p = a[static_cast<size_t>(k)].position;
      if (p.x < clip.xMin() || p.x > clip.xMax() || p.y < clip.yMin() || p.y > clip.yMax())
        allInside = false;
    }
    int n = 3;
    if (!allInside) {
      // The cuts pass the polygon back and forth between a and b. Their number is even, so the
      // result ends in a, where an uncut triangle already is.
      n = ClipEdge(a.data(), n, b.data(), 0, clip.xMin(), false);
      n = ClipEdge(b.data(), n, a.data(), 0, clip.xMax(), true);
      n = ClipEdge(a.data(), n, b.data(), 1, clip.yMin(), false);
      n = ClipEdge(b.data(), n, a.data(), 1, clip.yMax(), true);
    }
    if (n < 3) continue;
    uint32_t first = add(a[0]);
    uint32_t previous = add(a[1]);
    // Splits the polygon into a fan around its first vertex: five corners give triangles 0-1-2,
    // 0-2-3 and 0-3-4.
    for (int k = 2; k < n; ++k) {
      uint32_t next = add(a[static_cast<size_t>(k)]);
      out.indices.push_back(first);
      out.indices.push_back(previous);
      out.indices.push_back(next);
      previous = next;
    }
  }
}

// A graphic turned in its root (or seen at a slant) fills no upright box; one drawn at full
// alpha in every vertex fills the box of its vertices.
void NoteOpaqueBox(const Matrix4& toRoot, const GraphicBatchCache& cache, std::vector<Rect>& out) {
  constexpr float kSlack = 1e-5f;
  // These entries are the y part of the x axis, the x part of the y axis, and the perspective
  // terms; a turn, a skew or a slant makes one of them nonzero.
  if (std::abs(toRoot[0][1]) > kSlack || std::abs(toRoot[1][0]) > kSlack ||
      std::abs(toRoot[0][3]) > kSlack || std::abs(toRoot[1][3]) > kSlack)
    return;
  // Build calls this only for a cache with indices, so at least one vertex replaces these starting
  // extremes. The vertices are already clipped, and so is the box.
  Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (size_t i = 0; i < cache.positions.size(); ++i) {
    if (cache.colors[i].w < 1.0f - kSlack) return;
    lo = glm::min(lo, Vector2(cache.positions[i]));
    hi = glm::max(hi, Vector2(cache.positions[i]));
  }
  out.push_back(Rect::MinMax(lo, hi));
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // An exact comparison of bytes, stricter than comparing floats: 0 and -0 count as different.
  // Empty vectors skip memcmp, since their data pointer may be null.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void CanvasBatcher::Build(Canvas& root, CanvasDraw& out) {
  // The swap at the end hands the mesh's old buffers to scratch, so two sets of buffers take
  // turns. The normals are left uncleared on purpose; they are adjusted below.
  MeshData& data = out.scratch;
  // Emptied by hand: the buffers keep their room from frame to frame.
  data.positions.clear();
  data.uvs.clear();
  data.colors.clear();
  data.indices.clear();
  data.subMeshes.clear();
  out.batches.clear();
  out.opaqueBoxes.clear();
  out.graphicCount = 0;
  out.canvas = &root;
  out.mode = root.effectiveRenderMode();
  out.sortingOrder = root.sortingOrder();
  out.layer = root.gameObject()->layer();
  Transform* rootTransform = root.gameObject()->transform();
  out.localToWorld = rootTransform->localToWorldMatrix();
  const Matrix4 worldToRoot = glm::inverse(out.localToWorld);
  const float pixelScale = root.pixelScale();
  Builder builder{data, out.batches};

  CanvasWalker::Walk(root, [&](const GraphicVisit& visit) {
    Graphic* graphic = visit.graphic;
    // Set before the early returns, so a graphic that draws nothing still gets its depth.
    graphic->depth_ = visit.depth;
    Color tint = graphic->tint();
    float alpha = tint.a * visit.alpha;
    if (alpha <= 0.0f) return;
    // Asked for before meshBuild_ is compared below, so that the comparison is about this mesh.
    const UiMesh& mesh = graphic->GetMesh(pixelScale);
    if (mesh.IsEmpty()) return;

    // The masks' overlap in root space.
    bool clipped = false;
    Rect clip;
    for (RectMask* mask : *visit.masks) {
      RectTransform* maskRect = mask->rectTransform();
      if (!maskRect) continue;
      Rect local = mask->ClipRect();
      Matrix4 toRoot = worldToRoot * maskRect->localToWorldMatrix();
      Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
      // All four corners are taken because a mask may be turned within the root. The clip is the
      // upright box around them: a 10x10 mask turned by 45 degrees clips to about 14.1x14.1.
      for (Vector2 corner : {local.min(), local.max(), Vector2(local.xMin(), local.yMax()),
                             Vector2(local.xMax(), local.yMin())}) {
        Vector2 p(toRoot * Vector4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      Rect r = Rect::MinMax(lo, hi);
      // The first mask sets the clip and later ones narrow it.
      clip = clipped ? clip.Intersect(r) : r;
      clipped = true;
    }
    if (clipped && (clip.width <= 0 || clip.height <= 0)) return;

    const Matrix4 toRoot = worldToRoot * graphic->gameObject()->transform()->localToWorldMatrix();
    // Scaled to nothing (a health bar folded away until it is needed): no pixel to draw.
    const auto squashed = [](const Vector4& axis) {
      // Compares the squared length, so the limit is an axis length of 1e-10. Only the x and y
      // axes are tested, as a flat graphic survives a zero z scale.
      return axis.x * axis.x + axis.y * axis.y + axis.z * axis.z < 1e-20f;
    };
    if (squashed(toRoot[0]) || squashed(toRoot[1])) return;
    builder.StartBatchIfNeeded(mesh.texture, graphic->material());
    const Vector4 tintFactor{tint.r, tint.g, tint.b, alpha};
    GraphicBatchCache& cache = graphic->batchCache_;
    // The tint includes the alpha passed down by the walk, so a fading parent also causes a
    // rebuild. The clip counts only while a mask applies.
    bool fresh = cache.meshBuild == graphic->meshBuild_ && cache.toRoot == toRoot &&
                 cache.tint == tintFactor && cache.clipped == clipped &&
                 (!clipped || cache.clip == clip);
    if (!fresh) {
      cache.meshBuild = graphic->meshBuild_;
      cache.toRoot = toRoot;
      cache.tint = tintFactor;
      cache.clipped = clipped;
      cache.clip = clip;
      BuildGraphic(mesh, toRoot, tintFactor, clipped, clip, cache);
    }
    if (cache.indices.empty()) return;
    ++out.graphicCount;
    if (graphic->FillsItsBoxOpaquely()) NoteOpaqueBox(toRoot, cache, out.opaqueBoxes);
    const uint32_t base = builder.Grow(cache.positions.size());
    std::copy(cache.positions.begin(), cache.positions.end(), data.positions.begin() + base);
    std::copy(cache.uvs.begin(), cache.uvs.end(), data.uvs.begin() + base);
    std::copy(cache.colors.begin(), cache.colors.end(), data.colors.begin() + base);
    size_t start = data.indices.size();
    data.indices.resize(start + cache.indices.size());
    uint32_t* indices = data.indices.data() + start;
    // Cached indices start at 0 for each graphic and are shifted to its place in the shared
    // buffers: with base 8, index 2 becomes 10.
    for (size_t i = 0; i < cache.indices.size(); ++i) indices[i] = base + cache.indices[i];
    builder.batches.back().indexCount += static_cast<uint32_t>(cache.indices.size());
  });

  // No later graphic came to reuse this batch, so it would draw nothing.
  if (!out.batches.empty() && out.batches.back().indexCount == 0) out.batches.pop_back();
  // Every normal faces the viewer and never changes: only the count has to follow.
  if (data.normals.size() != data.positions.size()) {
    size_t old = data.normals.size();
    data.normals.resize(data.positions.size());
    // Only the newly added tail needs filling; after a shrink the remaining normals are already
    // right.
    for (size_t i = old; i < data.normals.size(); ++i) data.normals[i] = Vector3(0.0f, 0.0f, -1.0f);
  }
  for (UiDrawBatch& batch : out.batches) {
    // One submesh per batch, in the same order, so a batch's position in the list is also its
    // submesh number.
    data.subMeshes.push_back({batch.indexStart, batch.indexCount});
    batch.properties.SetTexture("_MainTex", batch.texture);
  }

  if (!out.mesh) out.mesh = std::make_unique<Mesh>(MeshData{}, "UiCanvas");
  const MeshData& current = out.mesh->Data();
  // Normals aren't compared because they depend only on the number of positions.
  bool same = SameBytes(current.positions, data.positions) && SameBytes(current.uvs, data.uvs) &&
              SameBytes(current.colors, data.colors) && SameBytes(current.indices, data.indices) &&
              current.subMeshes == data.subMeshes;
  // Swapping avoids copying the buffers; the old contents land in scratch and are cleared by the
  // next Build.
  if (!same) out.mesh->Edit([&](MeshData& target) { std::swap(target, data); });
}

}  // namespace rs
