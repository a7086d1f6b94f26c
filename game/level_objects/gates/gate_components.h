#pragma once
// Registers the gate, its popup and the popup's currency counter so templates can name them.

namespace roadsquad {

void RegisterGateComponents();

}  // namespace roadsquad
