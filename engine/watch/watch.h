#pragma once
// engine/watch — live content reload for the team (`--watch`).
//
// What it is for: an edit to a level, a template, a material or the settings shows in the
// running game at once, and a mistake in it shows on screen instead of crashing anything.
//
// Types: ContentWatcher (which files changed, from the kernel's file notifications),
// ContentReloader (the engine system that checks the content and reloads it, raising
// OnReloaded for the game to re-create what it built from changed templates).
//
// Guarantees:
//   - Nothing walks the content tree while the game runs; changes arrive as notifications.
//   - Broken content changes nothing: the game keeps what it had, and each error is logged and
//     shown until a later change fixes it.
//   - Sound content is taken in whole: every held copy of a changed material changes in place.
//
// Example:
//   ContentReloader::Start(Resources::root(), &error);
//   ContentReloader::OnReloaded.Add(this, &LiveLevelReload::ContentReloader_OnReloaded);

#include "engine/watch/content_reloader.h"
#include "engine/watch/content_watcher.h"
