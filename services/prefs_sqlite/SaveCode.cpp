/*
 * Turns the entries of a preference store into one line of text and back. Export tags each value
 * with its type in a JSON object, encodes that as base64 and frames it with prefix, version and
 * checksum. Parsing checks the frame from the outside in and stops at the first fault, so a
 * refused code yields no entries. It touches no store; ReplaceSave is the separate step that
 * writes the result.
 */
#include "services/prefs_sqlite/SaveCode.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace prefs_sqlite {

namespace {

constexpr std::string_view kPrefix = "TORBEK-SAVE-";
constexpr int kVersion = 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Emits six bits whenever `buffer` holds that many; bits already used simply shift out at the top.
// The byte 'A' (01000001) gives 010000 = 'Q', the remaining 01 is padded to 010000 = 'Q', and the
// result is "QQ==".
std::string Base64(std::string_view bytes) {
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(buffer >> bits) & 63];
    }
  }
  if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
  while (out.size() % 4) out += '=';
  return out;
}

// Stops at the first '=' and drops fewer than eight leftover bits: "QQ==" yields 12 bits, of which
// the top eight are 'A'. On false, `out` may already hold some bytes.
bool FromBase64(std::string_view text, std::string& out) {
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
    if (!at) return false;
    buffer = (buffer << 6) | static_cast<std::uint32_t>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xff);
    }
  }
  return true;
}

std::string Checksum(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first));
}

}  // namespace

std::string ExportSaveCode(const engine::PrefStore& store) {
  nlohmann::json entries = nlohmann::json::object();
  for (const std::string& key : store.Keys()) {
    auto value = store.Get(key);
    if (!value) continue;
    if (const int* i = std::get_if<int>(&*value)) {
      entries[key] = {{"int", *i}};
    } else if (const float* f = std::get_if<float>(&*value)) {
      // JSON has no NaN or infinity; they travel as text.
      entries[key] = std::isfinite(*f) ? nlohmann::json{{"float", *f}} : nlohmann::json{{"float", std::to_string(*f)}};
    } else {
      entries[key] = {{"string", std::get<std::string>(*value)}};
    }
  }
  // Text that is not valid UTF-8 gets replacement characters here; the default handler would throw
  // and no code could be exported.
  std::string body = Base64(entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return std::string(kPrefix) + std::to_string(kVersion) + ":" + body + ":" + Checksum(body);
}

ImportedSave ParseSaveCode(std::string_view code) {
  ImportedSave out;
  std::string text = Trimmed(code);
  if (text.rfind(kPrefix, 0) != 0) {
    out.fault = ImportedSave::Fault::NotACode;
    out.error = "This is not a Torbek save code";
    return out;
  }
  // Base64 has no colon, so the first and last one enclose the body. An empty save is
  // "TORBEK-SAVE-1:e30=:" and the checksum: colons at 13 and 18, version "1" at 12, body "e30="
  // from 14.
  std::size_t first = text.find(':');
  std::size_t last = text.rfind(':');
  if (first == std::string::npos || last == first) {
    out.fault = ImportedSave::Fault::Damaged;
    out.error = "The save code is damaged (it is cut short)";
    return out;
  }
  std::string version = text.substr(kPrefix.size(), first - kPrefix.size());
  if (version != std::to_string(kVersion)) {
    out.fault = ImportedSave::Fault::OtherVersion;
    out.error = "The save code comes from another version of the game (" + version + ")";
    return out;
  }
  std::string body = text.substr(first + 1, last - first - 1);
  if (Checksum(body) != text.substr(last + 1)) {
    out.fault = ImportedSave::Fault::Damaged;
    out.error = "The save code is damaged (its checksum does not match)";
    return out;
  }
  std::string json;
  nlohmann::json entries;
  // With exceptions turned off, a failed parse returns a discarded value, which is not an object,
  // so both kinds of bad content end here.
  if (!FromBase64(body, json) || !(entries = nlohmann::json::parse(json, nullptr, false)).is_object()) {
    out.fault = ImportedSave::Fault::Damaged;
    out.error = "The save code is damaged (its contents cannot be read)";
    return out;
  }
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    const nlohmann::json& e = it.value();
    if (e.contains("int") && e["int"].is_number_integer()) {
      out.entries.emplace_back(it.key(), e["int"].get<int>());
    } else if (e.contains("float") && e["float"].is_number()) {
      out.entries.emplace_back(it.key(), e["float"].get<float>());
    } else if (e.contains("float") && e["float"].is_string()) {
      out.entries.emplace_back(it.key(), std::strtof(e["float"].get<std::string>().c_str(), nullptr));
    } else if (e.contains("string") && e["string"].is_string()) {
      out.entries.emplace_back(it.key(), e["string"].get<std::string>());
    } else {
      // One unreadable entry refuses the whole code, so the entries read before it go too.
      out.entries.clear();
      out.fault = ImportedSave::Fault::Damaged;
      out.error = "The save code is damaged (the entry \"" + it.key() + "\" cannot be read)";
      return out;
    }
  }
  return out;
}

// Call it only with a save whose ok() is true: a refused one has no entries, and the store would
// end up empty. When the commit fails, the old entries are already gone from the store's memory.
bool ReplaceSave(engine::PrefStore& store, const ImportedSave& save) {
  store.DeleteAll();
  for (const auto& [key, value] : save.entries) store.Set(key, value);
  return store.Commit();
}

}  // namespace prefs_sqlite
