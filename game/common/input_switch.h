#pragma once
// InputSwitch: what the input blocker needs from the UI input dispatcher — a way to switch
// pointer input off and on. The UI event system will implement it (or replace it with its
// own dispatcher type); until then tests and tools provide one.

namespace roadsquad {

class InputSwitch {
 public:
  virtual ~InputSwitch() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace roadsquad
