// A file is read only up to one byte past the backup limit, so a huge one costs nothing and is
// still told from a file that just fits.
#include "headless/RunnerBackup.h"

#include <fstream>
#include <iterator>

#include "player/LifeBackupPanel.h"

namespace lifelong {

namespace {

LifeBackupPanel* PanelOf(GameHost& host) { return host.GetScreen().First<LifeBackupPanel>(); }

}  // namespace

std::optional<std::string> BackUpToFile(GameHost& host, const std::string& path, std::ostream& out) {
    if (path.empty()) return "backup takes a file path";
    LifeBackupPanel* panel = PanelOf(host);
    if (!panel) return "this screen has no LifeBackupPanel";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string text = panel->BackupText();
    file << text;
    file.close();
    if (!file) return "cannot write " + path;
    out << "backup " << panel->BackupFileName() << "\n";
    return std::nullopt;
}

std::optional<std::string> RestoreFromFile(GameHost& host, const std::string& args, std::ostream& out) {
    // "--ask" stops at the question, for a script that answers it with a click.
    const bool askOnly = args.rfind("--ask ", 0) == 0;
    const std::string path = askOnly ? args.substr(6) : args;
    if (path.empty()) return "restore takes a file path";
    LifeBackupPanel* panel = PanelOf(host);
    if (!panel) return "this screen has no LifeBackupPanel";
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot read " + path;
    std::string text(LifeBackup::kMostBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    std::optional<std::string> refused;
    host.Act([&] { refused = panel->RestoreFrom(text); });
    if (refused) {
        out << "restore refused: " << *refused << "\n";
        return std::nullopt;
    }
    if (askOnly) {
        out << "restore asked\n";
        return std::nullopt;
    }
    // The script chose the file: it says yes to the question as the player would.
    host.Act([&] { panel->ConfirmRestore(); });
    out << "restored\n";
    return std::nullopt;
}

}  // namespace lifelong
