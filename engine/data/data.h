#pragma once
// engine/data: designer data. Components declare their fields once (VisitFields); this module
// turns JSON content into object trees with those fields set, copies trees, and checks content.
//
// - ComponentRegistry (component_registry.h): the component types data may name, with their
//   bases ("BoxCollider" is a "Collider"). Each module registers its types at start-up.
// - Resources (resources.h): assets by resource path below content/resources/, without
//   extension ("Units/Soldier"). Paths that would leave the folder are refused with a log line
//   and a null result, never read. Other modules add asset kinds with RegisterLoader.
//   CleanEditorPath("Assets/Resources/Levels/Level1.prefab") gives "Levels/Level1".
// - Template (template.h): an object tree from a template file (or a scene file), nested
//   templates expanded and overrides applied at load; errors() lists what was wrong.
// - AssetRef<T> (asset_ref.h): a designer-set link to an asset, loaded on first Get().
// - Instantiate (instantiate.h): deep copies of templates and live trees, built inside a
//   CreationBatch so Awake/OnEnable run after every link is set; links inside the copy point
//   at the copies; the root is named "<name>(Clone)".
// - JsonFieldReader (json_field_reader.h): the loader visitor (value forms listed there);
//   CopyFields (field_cloner.h): the cloner; DumpFields (field_dump.h): debug dumps.
// - ProjectSettings (project_settings.h): named layers, tags, free sections per module.
// - ValidateContent (content_validator.h): every template and scene checked, every error at once.
// - RegisterDataModule (data_module.h): registers Transform, installs the scene-file loader
//   (content/scenes/<Name>.json) and the data-asset loader (content/resources/<TypeName>.json).
//
// Start-up: the app calls Resources::SetRoot(contentDir) (it also installs the scene-file and
// data-asset loaders), then each module's component registration; other modules register
// their asset kinds with Resources::RegisterLoader from their own registration functions.
// Component VisitFields must not touch the object: templates check field values on detached
// components when they load.
//
// Guarantees: bad content never crashes. A bad field value is skipped (an override's bad value
// leaves the nested template's, else the field keeps its default), an
// unknown component type skips that component, a missing nested template skips that object,
// a broken link stays null; each says so in the log naming file, object path and field.
// Templates are immutable once loaded and cached until Resources::ClearCache / SetRoot.
//
// Example (the file format is in content/README.md):
//   class Gun : public rs::Component {
//     RS_COMPONENT(Gun)
//    public:
//     float damage = 1;
//     rs::Ref<rs::Transform> muzzle;
//     rs::AssetRef<rs::Template> bulletTemplate;
//     void VisitFields(rs::FieldVisitor& v) override {
//       Component::VisitFields(v);
//       v.Field("damage", damage);
//       v.Field("muzzle", muzzle);
//       v.Field("bulletTemplate", bulletTemplate);
//     }
//   };
//   rs::ComponentRegistry::Register<Gun>();
//   rs::Resources::SetRoot(contentDir);
//   auto soldier = rs::Resources::Load<rs::Template>("Units/Soldier");
//   if (soldier) rs::Instantiate(*soldier, {0, 0, 5}, rs::math::kIdentity);

#include "engine/data/asset_ref.h"
#include "engine/data/component_registry.h"
#include "engine/data/content_error.h"
#include "engine/data/content_validator.h"
#include "engine/data/data_module.h"
#include "engine/data/field_cloner.h"
#include "engine/data/field_dump.h"
#include "engine/data/instantiate.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/project_settings.h"
#include "engine/data/resources.h"
#include "engine/data/template.h"
