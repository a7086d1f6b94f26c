#pragma once
// RegisterDataModule: the data module's start-up. Registers the core's components (Transform),
// installs the scene-file loader (SceneManager::SetFileLoader: scenes/<Name>.json) and the
// data-asset loader (DataAssets::SetLoader: resources/<TypeName>.json). Resources::SetRoot calls
// it too; calling it again does nothing new.

namespace rs {

void RegisterDataModule();

}  // namespace rs
