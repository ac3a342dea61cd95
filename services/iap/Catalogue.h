#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace iap {

// One product the simulated store sells.
struct CatalogueProduct {
  std::string id;
  std::string title;        // shown on the confirmation card
  bool consumable = true;   // bought again and again (every pack here is)
  // Price texts by language code ("ru", "en", ...); "default" serves every other language.
  std::map<std::string, std::string> prices;
};

// What the simulated store sells and how it answers: assets/settings/store.json.
struct Catalogue {
  std::vector<CatalogueProduct> products;
  // Every purchase is confirmed at once, without the card (for unattended runs).
  bool autoConfirm = false;

  const CatalogueProduct* Find(const std::string& id) const;
};

// The price text of a product for a language: its own entry, else "default", else empty.
std::string PriceText(const CatalogueProduct& product, const std::string& languageCode);

// A file read: on any fault an empty catalogue and the reason ("<file>: product 2: field \"id\" ...").
struct CatalogueResult {
  Catalogue catalogue;
  std::string error;
  bool ok() const { return error.empty(); }
};

CatalogueResult ParseCatalogue(const std::string& jsonText, const std::string& sourceName);
CatalogueResult LoadCatalogue(const std::filesystem::path& file);

}  // namespace iap
