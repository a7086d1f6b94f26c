// The saved crowd lists.

#include "game/persistence/crowd_list.h"

#include <gtest/gtest.h>

#include "game/persistence/save_manager.h"
#include "persistence_test_support.h"

namespace roadsquad {
namespace {

using enum CharacterType;

// A crowd is saved as text that grows by one piece for each unit, and the tests follow it from the
// text functions to the store. Append and Parse are checked on bare strings; Add, Load and Clear
// then work on saved lists, where the level type picks the key.
TEST(CrowdListTest, EachUnitIsACommaAndItsNumber) {
  std::string text;
  for (CharacterType type : {Soldier, Soldier, Soldier, Shotgun})
    text = CrowdList::Append(text, type);
  EXPECT_EQ(text, ",1,1,1,3");
  EXPECT_EQ(CrowdList::Parse(text),
            (std::vector<CharacterType>{Soldier, Soldier, Soldier, Shotgun}));
}

TEST(CrowdListTest, ParsesWhatTheGameWritesAndSkipsWhatItNeverDoes) {
  struct Case {
    const char* text;
    std::vector<CharacterType> units;
  };
  // A bad piece is dropped on its own and the good ones around it stay. That covers unknown and
  // negative numbers, a trailing space as in "1 ", and a number too large for an int.
  const Case cases[] = {
      {"", {}},
      {",5", {Tank}},
      {",2,4", {Sniper, RocketBomber}},
      {",1,x,3", {Soldier, Shotgun}},
      {",1,,3", {Soldier, Shotgun}},
      {",1,", {Soldier}},
      {",9,-1,2", {Sniper}},
      {",1 ,3", {Shotgun}},
      {"4,2", {Sniper}},  // the piece before the first comma is never a unit
      {"4", {}},
      {",99999999999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(CrowdList::Parse(c.text), c.units) << c.text;
}

TEST(CrowdListTest, EachLevelTypeKeepsItsOwnList) {
  test::SaveFolder saves;
  CrowdList::Add(LevelType::Default, Soldier);
  CrowdList::Add(LevelType::Default, Sniper);
  CrowdList::Add(LevelType::Technique, Tank);
  EXPECT_EQ(SaveManager::GetSpawnedCharacters(), ",1,2");
  EXPECT_EQ(SaveManager::GetSpawnedTechnique(), ",5");
  // Loading after the restart checks what was saved, not what was just added.
  saves.Restart();
  EXPECT_EQ(CrowdList::Load(LevelType::Technique), std::vector<CharacterType>{Tank});
  EXPECT_EQ(CrowdList::Load(LevelType::Default), (std::vector<CharacterType>{Soldier, Sniper}));
  EXPECT_STREQ(CrowdList::KeyFor(LevelType::Technique), "SpawnedTechnique");
  EXPECT_STREQ(CrowdList::KeyFor(LevelType::Default), "SpawnedCharacters");
  CrowdList::Clear(LevelType::Default);
  EXPECT_TRUE(CrowdList::Load(LevelType::Default).empty());
  EXPECT_EQ(CrowdList::Load(LevelType::Technique).size(), 1u);
}

}  // namespace
}  // namespace roadsquad
