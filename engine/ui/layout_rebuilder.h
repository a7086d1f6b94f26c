#pragma once
// LayoutRebuilder: runs layout (fitters and groups, horizontally then vertically, parents
// before children) over a subtree now, so sizes that follow text are right in the same frame.
//
// Before drawing, the UI system lays out only what changed since the last frame: a change
// that a layout reads (a rectangle's size or place, text or its settings, a sprite, a child
// added, removed, reordered, switched on or off, a layout setting) marks its RectTransform,
// and each layout root with a mark at or below it is laid out again. A frame in which nothing
// changed lays out nothing. Layout settings are plain fields, so the rebuilder compares them
// with what it saw last frame instead of waiting to be told.
#include <cstdint>

namespace rs {

class Component;
class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The layout roots that something was marked under since the last call (the UI system calls
  // this each frame). A root whose own layout moved something is laid out once more next
  // frame, until it settles, as laying out every frame would have done.
  static void RebuildAll();
  // Something that `rect`'s layout root reads has changed: it is laid out before the next draw.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // How many layout roots the last RebuildAll laid out (for tests and the frame statistics).
  static int RootsLaidOutLastFrame();
  // The layout groups, fitters and layout elements join and leave the per-frame layout (when
  // enabled / disabled).
  static void Enlist(Component* layoutComponent);
  static void Delist(Component* layoutComponent);
  // A layout component being freed leaves without marking anything (its object may be gone).
  static void Forget(Component* layoutComponent);
  // Forgets every layout component (engine reset).
  static void ForgetAll();
};

}  // namespace rs
