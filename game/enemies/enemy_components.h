#pragma once
// Registers the enemy kinds and their helpers so level templates can name them.

namespace roadsquad {

void RegisterEnemyComponents();

}  // namespace roadsquad
