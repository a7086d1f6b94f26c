// The browser build's OffscreenContext: a page draws only into its canvas, so there is none.
// Screenshots in the browser come from the canvas itself.
#include "engine/render/offscreen_context.h"

#include "engine/render/window.h"

namespace rs {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int, int, std::string* error) {
  if (error) *error = "a browser page has no offscreen GL context; it draws into its canvas";
  return nullptr;
}

OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::Resize(int, int) { return false; }

bool OffscreenContext::MakeCurrent() { return false; }

}  // namespace rs
