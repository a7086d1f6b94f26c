#pragma once
// LayoutRebuilder: runs layout (fitters and groups, horizontally then vertically, parents
// before children) over a subtree now, so sizes that follow text are right in the same frame.
namespace rs {

class Component;
class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Every layout root in the loaded scenes (the UI system calls this each frame).
  static void RebuildAll();
  // The layout groups and fitters join and leave the per-frame layout (when enabled / disabled).
  static void Enlist(Component* controller);
  static void Delist(Component* controller);
  // Forgets every layout controller (engine reset).
  static void ForgetAll();
};

}  // namespace rs
