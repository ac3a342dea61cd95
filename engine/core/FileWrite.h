#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Writes the text beside the file, syncs it and renames it over, then syncs the folder: the file holds
// the old text or the new, never a part, even after a crash. A link at the temporary's name is not
// followed. Empty on success, else "<file>: <reason>".
std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace engine
