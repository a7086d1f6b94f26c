#pragma once
// Registers the reusable buttons, ad badges, settings switches and localised labels.

namespace roadsquad {

void RegisterButtonComponents();

}  // namespace roadsquad
