/*
 * Gives the text tests their tables and a world in which components can be configured before they
 * come alive. Table wraps inline CSV text, GameTable reads the real file, and the fixture adds
 * components to the current scene and keeps one parser for the whole test.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/text/CSVParser.h"
#include "game/text/TextAsset.h"
#include "tests/common/WorldFixture.h"

namespace text_test {

inline std::shared_ptr<const TextAsset> Table(std::string text) {
  return std::make_shared<const TextAsset>(std::move(text));
}

// The real localization table of the game.
inline std::shared_ptr<const TextAsset> GameTable() {
  auto table = LoadTextAsset(std::string(TORBEK_SOURCE_DIR) + "/assets/tables/localization.csv");
  // ADD_FAILURE does not stop the test, so after a failed read the caller still receives null.
  if (!table) ADD_FAILURE() << "assets/tables/localization.csv does not read";
  return table;
}

class TextFixture : public testing_support::WorldFixture {
 protected:
  // Adds a component whose designer fields are set before it is created.
  template <class T, class Setup>
  T* Add(engine::GameObject* object, Setup&& setup) {
    // The scope has to stay open until setup has run, otherwise the component would be created
    // with its fields still at their defaults.
    engine::World::Construction scope(world());
    T* component = object->AddComponent<T>();
    setup(*component);
    return component;
  }
  template <class T>
  T* Add(engine::GameObject* object) {
    return Add<T>(object, [](T&) {});
  }

  CSVParser& Parser() {
    if (!parser_) parser_ = Add<CSVParser>(scene().CreateObject("CSVParser"));
    return *parser_;
  }

 private:
  CSVParser* parser_ = nullptr;
};

}  // namespace text_test
