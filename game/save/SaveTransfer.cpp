/*
 * Moves the whole save out of the game and back in as one text code. Export tries two destinations
 * and reports which of them worked. Import chooses between clipboard and file, and together with
 * dropped files it ends in ImportCode, which parses, backs up, announces and only then asks for a
 * restart. The store itself is replaced inside the restart callback, so a failure before that
 * point leaves the running game as it was. Tell carries each result to the player.
 */
#include "game/save/SaveTransfer.h"

#include <optional>
#include <string>

#include "engine/core/FileWrite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/SaveWarning.h"
#include "game/sdk/PrivacyServices.h"
#include "game/text/Localization.h"
#include "services/prefs_sqlite/SaveCode.h"
#include "services/prefs_sqlite/SaveFile.h"

namespace kestrune {
namespace {

using ID = LocalizationTextID;
using Fault = prefs_sqlite::ImportedSave::Fault;

// The boot scene: it loads the location the save names, as at every start.
constexpr int kBootScene = 0;

// With no data folder there is no file, and both Export and Import then work through the clipboard
// alone.
std::optional<std::filesystem::path> CodeFile() {
  const std::filesystem::path& dir = engine::services().dataDir();
  if (dir.empty()) return std::nullopt;
  return dir / prefs_sqlite::kSaveCodeFileName;
}

// Checks the prefix after leading white space and nothing more; it picks the source, and
// ParseSaveCode judges the content. Blank text must return before substr, which throws when it is
// given npos.
bool LooksLikeCode(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text.substr(first).rfind("TORBEK-SAVE-", 0) == 0;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Damaged and None leave the switch and share the message after it, so a fault without its own
// text still gets an answer.
ID Refusal(Fault fault) {
  switch (fault) {
    case Fault::NotACode: return ID::save_notACode;
    case Fault::OtherVersion: return ID::save_otherVersion;
    case Fault::Damaged:
    case Fault::None: break;
  }
  return ID::save_damaged;
}

}  // namespace

void SaveTransfer::OnEnable() {
  // A button that is not set is skipped, while files dropped on the window still work.
  if (exportButton) connections_ += exportButton->onClick.Connect([this] { Export(); });
  if (importButton) connections_ += importButton->onClick.Connect([this] { Import(); });
  connections_ += engine::input().onFileDropped.Connect([this](const std::string& path) { ImportFile(path); });
}

// The handlers capture this, and OnEnable connects them anew each time; without the clearing, a
// component enabled twice would handle one click twice.
void SaveTransfer::OnDisable() { connections_.Clear(); }

void SaveTransfer::Export() {
  std::string code = prefs_sqlite::ExportSaveCode(engine::services().prefs());
  bool copied = engine::services().clipboard().SetText(code);
  bool written = false;
  if (std::optional<std::filesystem::path> file = CodeFile()) {
    // The file gets a closing line break that the clipboard text does not have.
    std::string error = engine::WriteFileAtomically(*file, code + "\n");
    written = error.empty();
    if (written) {
      engine::log::Info("The save code was written to " + file->string());
    } else {
      engine::log::Warning("Could not write the save code: " + error);
    }
  }
  // The two results are independent: a copied code with a failed write is reported as clipboard
  // only, the reverse as file only.
  Tell(copied && written ? ID::save_exported
       : copied          ? ID::save_exportedToClipboard
       : written         ? ID::save_exportedToFile
                         : ID::save_exportFailed);
}

void SaveTransfer::Import() {
  std::string code = engine::services().clipboard().Text();
  // Clipboard text that is not a code gives way to the file. Without a file, blank text means
  // there is nothing to import, while other text goes on to ImportCode so that the player hears
  // why it was refused.
  if (!LooksLikeCode(code)) {
    std::optional<std::filesystem::path> file = CodeFile();
    // With an error code, exists does not throw; a failed check counts as no file.
    std::error_code ec;
    if (file && std::filesystem::exists(*file, ec)) {
      ImportFile(*file);
      return;
    }
    if (IsBlank(code)) {
      Tell(ID::save_noCode);
      return;
    }
  }
  ImportCode(code);
}

void SaveTransfer::ImportFile(const std::filesystem::path& file) {
  prefs_sqlite::FileText read = prefs_sqlite::ReadSmallFile(file);
  if (!read.ok()) {
    engine::log::Warning("Refused to import a save from " + read.error);
    Tell(ID::save_unreadableFile);
    return;
  }
  ImportCode(read.text, file.string());
}

void SaveTransfer::ImportCode(std::string_view code, std::string_view from) {
  prefs_sqlite::ImportedSave save = prefs_sqlite::ParseSaveCode(code);
  if (!save.ok()) {
    engine::log::Warning("Refused to import a save code from " + std::string(from) + ": " + save.error);
    Tell(Refusal(save.fault));
    return;
  }
  // The backup comes before the restart is requested, so if it fails the import ends with the
  // current save still in place.
  if (!engine::services().prefs().BackUpNow()) {
    engine::log::Error("Refused to import a save code: the current save could not be backed up");
    Tell(ID::save_backupFailed);
    return;
  }
  // The entry count must be read here, because the capture below moves the save away.
  engine::log::Info("Importing a save code of " + std::to_string(save.entries.size()) + " entries from " +
                    std::string(from) + "; the game starts over from it");
  Tell(ID::save_imported);
  // Replaced only once every object of the running game is gone, so none writes its old state over it.
  world().Restart(kBootScene, [save = std::move(save)] {
    // The consent has to be read before ReplaceSave puts the imported entries in its place.
    engine::PrefStore& prefs = engine::services().prefs();
    // The player gave the privacy consent on this device; a save from elsewhere does not take it back,
    // and the consent popup only comes up when the game is launched.
    bool consented = prefs.GetInt(plumix_sdk::PrivacyPolicyConstants::GdprKey, 0) != 0;
    // The lambda is not mutable, so its captured save is const and the entries are edited in a
    // copy.
    prefs_sqlite::ImportedSave kept = save;
    if (consented) {
      // Removing the key first leaves exactly one consent entry: a code that holds 0 ends up with
      // 1 on a device that had consented. Without consent here, the code's own value stays.
      std::erase_if(kept.entries, [](const auto& e) { return e.first == plumix_sdk::PrivacyPolicyConstants::GdprKey; });
      kept.entries.emplace_back(plumix_sdk::PrivacyPolicyConstants::GdprKey, 1);
    }
    if (!prefs_sqlite::ReplaceSave(prefs, kept)) {
      engine::log::Error("The imported save is kept in memory but could not be written yet: " + prefs.SaveProblem());
    }
  });
}

// Without a Localization instance the text is the name of the enum value. The status must be
// filled before Announce, which is given the line by move.
void SaveTransfer::Tell(LocalizationTextID id) {
  outcome_ = id;
  const Localization* localization = Localization::Instance();
  std::string line = localization ? localization->GetStringByID(id)
                                  : std::string(hc_kestrune_core::EnumName(id));
  if (status) {
    status->text = line;
    status->gameObject().SetActive(true);
  }
  SaveWarning::Announce(std::move(line));
}

}  // namespace kestrune
