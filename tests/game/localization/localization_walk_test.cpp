// Every text a player reads comes from the localisation by key: this walks every template and
// scene of the game's content and fails on a label with words but no localisation key, on a
// key without a text in one of the shipped languages, and on the code's own keys likewise.
// It also checks the labels themselves: the text of the key on creation, the new language's on
// a change, and best-fit sizing for plain labels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/sdk/sdk.h"
#include "engine/ui/ui.h"
#include "game/ads/quillo_controller.h"
#include "game/persistence/custom_preferences.h"
#include "game/ui/buttons/button_components.h"
#include "game/ui/localization/localization_item_text.h"
#include "game/ui/localization/localized_text.h"
#include "tests/game/persistence/persistence_test_support.h"
#include "tests/support/test_world.h"

namespace roadsquad {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks the localisation from two sides. The static side reads the templates and scenes as plain
// JSON, collects label keys and unkeyed texts in a Walk, and holds the keys, together with those
// the code asks for, against the language tables. The live side builds real labels in a test world
// and switches the language under them. Static language state and stored preferences are shared by
// the live tests, so their fixture sets the language, the content root and a save folder anew for
// each test.
const fs::path kContent = ROADSQUAD_CONTENT_DIR;

// Comments in the JSON are accepted, and a file that does not parse gives a discarded value
// instead of a throw. WalkContent skips such a value because it is no object; as a language table
// it has no keys, so every key is then reported missing for that language.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false, true);
}

// What a label shows once markup is gone; "words" when it has a letter in it.
bool HasWords(const std::string& text) {
  // Tags go first, otherwise the letter in "<b>3</b>" would make a bare number count as words.
  const std::string plain = std::regex_replace(text, std::regex("<[^>]*>"), "");
  // Letters of the Latin, Greek and Cyrillic scripts; glyphs such as a star or an arrow are
  // pictures, not words.
  for (size_t i = 0; i < plain.size();) {
    // Decodes UTF-8 by hand: the lead byte gives the length and the top bits, and each following
    // byte adds six. For C3 A9 that is 3 shifted by six, or 0x29, which makes 0xE9, an accented
    // Latin letter.
    const auto c = static_cast<unsigned char>(plain[i]);
    uint32_t code = c;
    int length = 1;
    if (c >= 0xF0) length = 4, code = c & 0x07;
    else if (c >= 0xE0) length = 3, code = c & 0x0F;
    else if (c >= 0xC0) length = 2, code = c & 0x1F;
    // The second condition keeps a sequence cut off at the end of the text from being read past
    // it.
    for (int k = 1; k < length && i + k < plain.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(plain[i + k]) & 0x3F);
    i += length;
    // isalpha is asked only below 0x80, where its argument is in range and the answer is plain
    // ASCII. 0xD7 and 0xF7 are the multiplication and division signs in the midst of the Latin
    // letters, so "×2" has no words.
    if ((code < 0x80 && std::isalpha(static_cast<int>(code))) || (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) ||
        (code >= 0x370 && code <= 0x4FF))
      return true;
  }
  return false;
}

bool IsLocalisation(const json& component) {
  const std::string type = component.value("type", "");
  return type == "LocalizationItemRichText" || type == "UiLocalizationItemText";
}

struct Walk {
  std::vector<std::string> unkeyed;                    // "file: object path: text"
  std::map<std::string, std::string> keys;             // key -> where first used
  // Goes through all components before judging, because the localisation component may stand
  // before or after the Text it belongs to. The path grows with each level of children, so a
  // report leads from the file down to the object.
  void Object(const json& object, const std::string& where) {
    if (!object.is_object()) return;
    const std::string path = where + "/" + object.value("name", object.value("template", "?"));
    std::string label;
    std::string key;
    bool localised = false;
    for (const json& component : object.value("components", json::array())) {
      if (!component.is_object()) continue;
      if (component.value("type", "") == "Text") label = component.value("text", "");
      if (IsLocalisation(component)) {
        localised = true;
        key = component.value("key", "");
      }
    }
    // A localised label is judged by its key alone, so whatever text it was authored with is no
    // offence. The emplace keeps the first place where a key was met and ignores later ones.
    if (localised) {
      if (key.empty()) unkeyed.push_back(path + ": a localised label without a key");
      else keys.emplace(key, path);
    } else if (HasWords(label)) {
      unkeyed.push_back(path + ": \"" + label + "\"");
    }
    // Texts set on nested templates through overrides need a key beside them as well.
    const json overrides = object.value("overrides", json::object());
    for (const auto& [target, change] : overrides.items()) {
      if (!change.is_object()) continue;
      // Overrides are nested as target, fields, component and field. The is_object checks come
      // before the lookups because value() throws on anything but an object.
      const json fields = change.value("fields", json::object());
      const json text = fields.is_object() ? fields.value("Text", json::object()) : json::object();
      // The localisation component must be among the fields of the same target; one set on another
      // target does not cover this text.
      const bool keyed = fields.is_object() && (fields.contains("LocalizationItemRichText") ||
                                                fields.contains("UiLocalizationItemText"));
      if (text.is_object() && HasWords(text.value("text", "")) && !keyed)
        unkeyed.push_back(path + " > " + target + ": \"" + text.value("text", "") + "\"");
    }
    for (const json& child : object.value("children", json::array())) Object(child, path);
  }
};

Walk WalkContent() {
  Walk walk;
  for (const fs::path folder : {kContent / "resources", kContent / "scenes"})
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      const json data = ReadJson(entry.path());
      if (!data.is_object()) continue;
      const std::string file = fs::relative(entry.path(), kContent).string();
      // Content comes in two shapes: one tree under "root", or a list of trees under "objects".
      if (data.contains("root")) walk.Object(data["root"], file + ":");
      for (const json& root : data.value("objects", json::array())) walk.Object(root, file + ":");
    }
  return walk;
}

std::map<std::string, json> Tables() {
  std::map<std::string, json> tables;
  for (const auto& entry : fs::directory_iterator(kContent / "localization"))
    if (entry.path().extension() == ".json") tables[entry.path().stem().string()] = ReadJson(entry.path());
  return tables;
}

// Keys the game's code asks for (beside the labels').
const std::vector<std::string> kCodeKeys = {
    "language_name", "upgrade_level", "upgrade_get", "character_soldier", "character_sniper",
    "character_shotgun", "character_rocket_bomber", "character_tank", "parameter_damage",
    "parameter_health", "parameter_critical_chance", "sdk_ad_title", "sdk_ad_countdown",
    "sdk_ad_close", "sdk_ad_reward_lost", "sdk_rate_title", "sdk_rate_text", "sdk_rate_button",
    "sdk_later_button", "sdk_ad_rewarded_title"};

TEST(LocalizationWalkTest, EveryLabelWithWordsHasAKey) {
  const Walk walk = WalkContent();
  // A walk that found nothing would pass the check for unkeyed labels without having tested any.
  EXPECT_GT(walk.keys.size(), 20u) << "the walk found the game's labels";
  std::string list;
  for (const std::string& entry : walk.unkeyed) list += "\n  " + entry;
  EXPECT_TRUE(walk.unkeyed.empty()) << "labels without a localisation key:" << list;
}

TEST(LocalizationWalkTest, EveryKeyHasATextInEveryShippedLanguage) {
  const auto tables = Tables();
  // These three must exist, but the loop below runs over every table in the folder, so a further
  // language is held to the same keys as soon as its file is there.
  for (const char* language : {"en", "de", "es"})
    ASSERT_TRUE(tables.contains(language)) << "no table for " << language;
  std::map<std::string, std::string> keys = WalkContent().keys;
  // A key that a label uses too keeps the label's path, since emplace does not overwrite.
  for (const std::string& key : kCodeKeys) keys.emplace(key, "the game's code");
  // Gaps are gathered into one message, so a single run names every missing text.
  std::string missing;
  for (const auto& [language, table] : tables)
    for (const auto& [key, where] : keys) {
      auto text = table.find(key);
      if (text == table.end() || !text->is_string() || text->get<std::string>().empty())
        missing += "\n  " + language + ": " + key + " (" + where + ")";
    }
  EXPECT_TRUE(missing.empty()) << "keys without a text:" << missing;
}

TEST(LocalizationWalkTest, TheTablesHoldTheSameKeys) {
  const auto tables = Tables();
  const json& english = tables.at("en");
  for (const auto& [language, table] : tables)
    for (const auto& [key, text] : table.items())
      EXPECT_TRUE(english.contains(key)) << language << " has \"" << key << "\", English has not";
}

class LocalizationLabelTest : public rs::testing::TestWorld {
 protected:
  // The save folder is made before SetLanguage, because that call stores the choice in the
  // preferences. Content root and component registration come before any label is built.
  void SetUp() override {
    TestWorld::SetUp();
    saves = std::make_unique<test::SaveFolder>();
    previousRoot = rs::Resources::root();
    rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
    rs::PublisherSdk::Reset();
    rs::RegisterUiComponents();
    RegisterButtonComponents();
    QuilloController::SetLanguage("en");
  }
  // The world goes first, while the content root and the save folder its objects may still use are
  // in place.
  void TearDown() override {
    TestWorld::TearDown();
    rs::PublisherSdk::Reset();
    rs::Resources::SetRoot(previousRoot);
    saves.reset();
  }
  // The key can be set only after the component has been added, so the holder stays inactive until
  // then; activating it lets the label start with key and font size already in place.
  template <class Label>
  rs::Text* MakeLabel(const std::string& key, int fontSize = 40) {
    auto* holder = rs::RectTransform::Create("Label")->gameObject();
    holder->SetActive(false);
    auto* text = holder->AddComponent<rs::Text>();
    text->SetFontSize(fontSize);
    holder->AddComponent<Label>()->key = key;
    holder->SetActive(true);
    return text;
  }
  std::unique_ptr<test::SaveFolder> saves;
  fs::path previousRoot;
};

TEST_F(LocalizationLabelTest, ShowsItsKeysTextAndFollowsALanguageChange) {
  rs::Text* rich = MakeLabel<LocalizationItemRichText>("settings_music");
  rs::Text* plain = MakeLabel<UiLocalizationItemText>("upgrades_all_bought", 48);
  EXPECT_EQ(rich->text(), "<b>MUSIC</b>");
  EXPECT_EQ(plain->text(), "ALL UPGRADES\nBOUGHT") << "the table's \\n is a line break";
  // Only the plain label is fitted: from 4 up to the font size it was given, here 48.
  EXPECT_TRUE(plain->resizeTextForBestFit());
  EXPECT_EQ(plain->resizeTextMinSize(), 4);
  EXPECT_EQ(plain->resizeTextMaxSize(), 48);
  EXPECT_FALSE(rich->resizeTextForBestFit()) << "rich labels keep their size";

  // The labels already exist and no frame is stepped, so the change must reach them within this
  // call.
  QuilloController::SetLanguage("de");
  EXPECT_EQ(rich->text(), "<b>MUSIK</b>");
  EXPECT_EQ(QuilloController::Language(), "de");
  EXPECT_EQ(CustomPreferences::GetString(QuilloController::SELECTED_LANGUAGE_KEY, ""), "de")
      << "the player's choice is kept";
  QuilloController::SetLanguage("es");
  EXPECT_EQ(plain->text(), "TODAS LAS MEJORAS\nCOMPRADAS");
}

TEST_F(LocalizationLabelTest, AMissingKeyShowsTheKeyAndCodeTextsFallBackToEnglish) {
  rs::Text* label = MakeLabel<LocalizationItemRichText>("no_such_key");
  EXPECT_EQ(label->text(), "no_such_key");
  // Unlike a label, which shows the unknown key itself, LocalizedText takes the English text
  // passed in and puts the argument in place of {0}. A key found in the table wins over that text,
  // as the German level line shows.
  EXPECT_EQ(LocalizedText("no_such_key", "LEVEL {0}", "3"), "LEVEL 3");
  QuilloController::SetLanguage("de");
  EXPECT_EQ(LocalizedText("upgrade_level", "LEVEL {0}", "3"), "STUFE 3");
  // The number fits the character keys of kCodeKeys counted from one: 4 is the rocket bomber,
  // where counting from zero would give the tank.
  EXPECT_EQ(LocalizedCharacterName(4, "Rocket bomber"), "Raketenschütze");
}

TEST_F(LocalizationLabelTest, TheRunsSwitchWinsOverTheStoredChoiceWithoutChangingIt) {
  QuilloController::SetLanguage("de");
  QuilloController::languageSwitch = "es";
  QuilloController::ApplyStoredLanguage();
  EXPECT_EQ(QuilloController::Language(), "es");
  EXPECT_EQ(CustomPreferences::GetString(QuilloController::SELECTED_LANGUAGE_KEY, ""), "de");
  // The switch is static and SetUp does not reset it, so it must be cleared here: for the stored
  // "de" to count again, and so that later tests do not inherit Spanish.
  QuilloController::languageSwitch.clear();
  QuilloController::ApplyStoredLanguage();
  EXPECT_EQ(QuilloController::Language(), "de");
}

// The root is lowercased and joined by an underscore to the text, which loses its tags and
// everything except letters and digits: "No, thanks\nLevel 2" becomes "nothankslevel2".
TEST(LocalizationKeyTest, TheEditorsKeyIsTheRootAndTheTextsLettersAndDigits) {
  EXPECT_EQ(LocalizationKeyFor("GameWindow", "<b>VIBRATION</b>"), "gamewindow_vibration");
  EXPECT_EQ(LocalizationKeyFor("ReviveWindow", "No, thanks\nLevel 2"), "revivewindow_nothankslevel2");
}

}  // namespace
}  // namespace roadsquad
