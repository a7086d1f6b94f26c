#pragma once
// IDamagable: something that carries damage into what it touches (a bullet, a kamikaze runner):
// how much and whether it is a critical hit.

namespace roadsquad {

class IDamagable {
 public:
  virtual ~IDamagable() = default;

  virtual float Damage() const = 0;
  virtual bool IsCritical() const = 0;
};

}  // namespace roadsquad
