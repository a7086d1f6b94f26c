#pragma once
// UiNodeIndex: which UI components sit on each object (graphics, a transparency group, a mask,
// a canvas), so the canvas walk finds them with one lookup per object instead of asking every
// component what it is. Components enter when they wake and leave when they are freed.

#include <vector>

namespace rs {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask;

struct UiNode {
  std::vector<Graphic*> graphics;  // in the order they woke
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  Canvas* canvas = nullptr;
};

class UiNodeIndex {
 public:
  static const UiNode* Find(const GameObject* object);
  static void Add(const GameObject* object, Graphic* graphic);
  static void Add(const GameObject* object, CanvasGroup* group);
  static void Add(const GameObject* object, RectMask* mask);
  static void Add(const GameObject* object, Canvas* canvas);
  // Removes the component wherever it is listed.
  static void Remove(const GameObject* object, const void* component);
  static void Clear();
};

}  // namespace rs
