#pragma once
// The validator's check that the UI font can draw every text the game ships: each value of the
// localisation tables and each "text" field of a template or scene, in both the regular and the
// bold face of the default font for the content folder being checked. The shipped content
// carries a copy of the font cut down to the glyphs those texts use, so a new text with a new
// character is reported here instead of showing a gap on a player's screen.
// RegisterUiComponents installs it; installing it again adds nothing.

namespace rs {

void RegisterFontCoverageCheck();

}  // namespace rs
