#pragma once
// ContentError: one problem found in designer data, named by file, object path and field so a
// designer can find it without reading code. Loaders collect them; at run time they go to the
// log, the validator prints them all at once.

#include <string>
#include <vector>

namespace rs {

struct ContentError {
  std::string file;        // relative to the content folder: "resources/Units/Soldier.json"
  std::string objectPath;  // "Soldier/Body/Gun"; empty when the problem is the whole file
  std::string field;       // "Gun.damage", "Gate.price[2].amount"; empty when not about a field
  std::string message;     // what is wrong and what the loader did instead

  // "resources/Units/Soldier.json: object 'Soldier/Body': field 'Gun.damage': expected a number"
  std::string ToString() const;
};

// Writes each error to the log as an error line.
void LogContentErrors(const std::vector<ContentError>& errors);

}  // namespace rs
