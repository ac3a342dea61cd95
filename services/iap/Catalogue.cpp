/*
 * Turns the store's JSON text into a list of products, or into an empty catalogue with a reason.
 * Loading reads the whole file and hands its text to the parser, which checks the top-level fields
 * and then each product in turn, stopping at the first fault. Parsing is all or nothing: one bad
 * product discards those read before it.
 */
#include "services/iap/Catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace iap {
namespace {

using nlohmann::json;

// Returns the fault, or an empty string on success. On a fault the product may be partly filled,
// and the caller drops it. A missing title or consumable keeps the struct's default.
std::string ReadProduct(const json& item, CatalogueProduct& product) {
  if (!item.is_object()) return "is not an object";
  if (!item.contains("id") || !item["id"].is_string() || item["id"].get<std::string>().empty()) {
    return "field \"id\" is not a text that is not empty";
  }
  product.id = item["id"].get<std::string>();
  if (item.contains("title")) {
    if (!item["title"].is_string()) return "field \"title\" is not a text";
    product.title = item["title"].get<std::string>();
  }
  if (item.contains("consumable")) {
    if (!item["consumable"].is_boolean()) return "field \"consumable\" is not true or false";
    product.consumable = item["consumable"].get<bool>();
  }
  if (!item.contains("prices") || !item["prices"].is_object() || item["prices"].empty()) {
    return "field \"prices\" is not an object of price texts";
  }
  for (const auto& [language, text] : item["prices"].items()) {
    if (!text.is_string()) return "price \"" + language + "\" is not a text";
    product.prices[language] = text.get<std::string>();
  }
  // PriceText relies on this entry: with only "en" and "default" listed, a request for "fr" gets
  // the "default" text.
  if (!product.prices.contains("default")) return "field \"prices\" has no \"default\" text";
  return {};
}

}  // namespace

// The pointer refers into products, so it must not be kept across a change to that list.
const CatalogueProduct* Catalogue::Find(const std::string& id) const {
  for (const CatalogueProduct& product : products) {
    if (product.id == id) return &product;
  }
  return nullptr;
}

std::string PriceText(const CatalogueProduct& product, const std::string& languageCode) {
  if (auto it = product.prices.find(languageCode); it != product.prices.end()) return it->second;
  if (auto it = product.prices.find("default"); it != product.prices.end()) return it->second;
  return {};
}

CatalogueResult ParseCatalogue(const std::string& jsonText, const std::string& sourceName) {
  CatalogueResult result;
  // Also clears an autoConfirm already read, so a failed result carries no half-read settings.
  auto fail = [&](const std::string& why) {
    result.catalogue = {};
    result.error = sourceName + ": " + why;
    return result;
  };
  // The false argument turns off exceptions: malformed text gives a discarded value, which is
  // tested next.
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) return fail("is not JSON");
  if (!root.is_object()) return fail("is not an object");
  if (root.contains("autoConfirm")) {
    if (!root["autoConfirm"].is_boolean()) return fail("field \"autoConfirm\" is not true or false");
    result.catalogue.autoConfirm = root["autoConfirm"].get<bool>();
  }
  if (!root.contains("products") || !root["products"].is_array()) return fail("field \"products\" is not a list");
  std::set<std::string> ids;
  for (std::size_t i = 0; i < root["products"].size(); ++i) {
    CatalogueProduct product;
    if (auto fault = ReadProduct(root["products"][i], product); !fault.empty()) {
      // Positions in messages count from one, so the entry at index 1 is reported as "product 2".
      return fail("product " + std::to_string(i + 1) + ": " + fault);
    }
    if (!ids.insert(product.id).second) return fail("product \"" + product.id + "\" is listed twice");
    result.catalogue.products.push_back(std::move(product));
  }
  return result;
}

CatalogueResult LoadCatalogue(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    CatalogueResult result;
    result.error = file.string() + ": cannot be read";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseCatalogue(text.str(), file.string());
}

}  // namespace iap
