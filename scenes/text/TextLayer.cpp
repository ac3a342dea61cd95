/*
 * Puts a Localization and the CSVParser it uses on one object, either at the top of a bare scene
 * or under a location's managers, with both ways sharing one table.
 */
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "game/text/CSVParser.h"
#include "game/text/Localization.h"
#include "game/text/TextAsset.h"
#include "scenes/location/Layers.h"

namespace scenes {
namespace {

// The table is an asset: read once, shared by every scene that shows texts.
std::shared_ptr<const TextAsset> LocalizationTable() {
  // A function static: the first call loads the file, so the engine services must be up by then,
  // and whatever that load returned is kept until the program ends.
  static std::shared_ptr<const TextAsset> table = LoadTextAsset(
      (engine::services().assetsDir() / "tables" / "localization.csv").string());
  return table;
}

}  // namespace

void AddSceneLocalization(engine::Scene& scene) {
  engine::GameObject* text = scene.CreateObject("Localization");
  auto* parser = text->AddComponent<CSVParser>();
  auto* localization = text->AddComponent<kestrune::Localization>();
  localization->localizationAsset = LocalizationTable();
  localization->parser = parser;
}

void AddTextLayer(LocationContext& context) {
  engine::GameObject* text = context.managers->AddChild("Localization");
  auto* parser = text->AddComponent<CSVParser>();
  auto* localization = text->AddComponent<kestrune::Localization>();
  localization->localizationAsset = LocalizationTable();
  localization->parser = parser;
}

}  // namespace scenes
