// The page downloads, copies and picks files through outside requests ("download", "copyText",
// "pickFile"); the runner writes and reads files through BackupText and RestoreFrom.
#include "player/LifeBackupPanel.h"

#include <memory>
#include <utility>

#include "platform/ActionBinder.h"
#include "core/GameManager.h"
#include "platform/ComponentParts.h"
#include "platform/MemoryStore.h"
#include "platform/RichText.h"
#include "platform/Screen.h"
#include "player/PlayerKeys.h"

namespace lifelong {

namespace {

// The page's answer to "copyText" when the text is on the clipboard.
constexpr std::string_view kCopied = "copied";

// The game services' records; a host without them (a bare test screen) backs up none.
KeyValueStore& RecordsOf(const Services& services) {
    static MemoryStore none;
    return services.records ? *services.records : none;
}

std::string Today(const Services& services) {
    const std::string today = services.today ? services.today() : std::string();
    return today.size() == 10 ? today : "0001-01-01";
}

}  // namespace

void LifeBackupPanel::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LifeBackupPanel>(); });
    type.single = true;
    using C = LifeBackupPanel;
    type.fields = {StringField("gameVersion", &C::gameVersion)};
    for (auto [name, member] : {std::pair{"BackupSaved_LN", &C::BackupSaved_LN}, {"BackupCopied_LN", &C::BackupCopied_LN},
                                {"BackupSelectText_LN", &C::BackupSelectText_LN}, {"RestoreRefused_LN", &C::RestoreRefused_LN},
                                {"BackupTooLarge_LN", &C::BackupTooLarge_LN}, {"BackupNotJson_LN", &C::BackupNotJson_LN},
                                {"BackupNotOurs_LN", &C::BackupNotOurs_LN}, {"BackupOtherVersion_LN", &C::BackupOtherVersion_LN},
                                {"BackupWrongType_LN", &C::BackupWrongType_LN}, {"BackupOutOfRange_LN", &C::BackupOutOfRange_LN},
                                {"LifeRestored_LN", &C::LifeRestored_LN}}) {
        type.fields.push_back(TextsField(name, member));
    }
    type.parts = {PartField("RestoreTextInput", &C::restoreTextInput, PartWidget::Input),
                  PartField("BackupTextBox", &C::backupTextBox, PartWidget::Label)};
    type.controllers = {ControllerField(&C::manager)};
    type.methods["DownloadBackup"] = Bind(&C::DownloadBackup);
    type.methods["CopyBackup"] = Bind(&C::CopyBackup);
    type.methods["ChooseBackupFile"] = Bind(&C::ChooseBackupFile);
    type.methods["RestoreTypedBackup"] = Bind(&C::RestoreTypedBackup);
}

std::string LifeBackupPanel::BackupText() const {
    const Services& services = Platform();
    return LifeBackup::Of(*services.store, RecordsOf(services), Today(services), gameVersion).ToJson();
}

std::string LifeBackupPanel::BackupFileName() const {
    return LifeBackup::FileName(kPlayerName.Get(*Platform().store), Today(Platform()));
}

BackupKeyRules LifeBackupPanel::KeyRules() const {
    const Screen& screen = GetScreen();
    return {screen.Registry().SavedKeys(), [&screen](std::string_view kind, std::string_view name) {
                for (SceneObject* object : screen.AllNamed(name)) {
                    for (const auto& component : object->Components()) {
                        if (component->TypeName() == kind && component->ContentName() == name) return true;
                    }
                }
                return false;
            }};
}

// A key named in the message came from the file: shown as typed, never as markup.
std::string LifeBackupPanel::RefusalText(const BackupRefusal& refusal) const {
    switch (refusal.problem) {
        case BackupProblem::TooLarge: return BackupTooLarge_LN.GetText();
        case BackupProblem::NotJson: return BackupNotJson_LN.GetText();
        case BackupProblem::NotABackup: return BackupNotOurs_LN.GetText();
        case BackupProblem::OtherVersion: return BackupOtherVersion_LN.GetText();
        case BackupProblem::WrongType: return BackupWrongType_LN.GetText() + " (" + AsPlainInRich(refusal.key) + ")";
        case BackupProblem::OutOfRange: return BackupOutOfRange_LN.GetText() + " (" + AsPlainInRich(refusal.key) + ")";
    }
    return BackupNotOurs_LN.GetText();
}

std::optional<std::string> LifeBackupPanel::RestoreFrom(std::string_view text) {
    auto read = LifeBackup::Read(text, KeyRules());
    if (const auto* refusal = std::get_if<BackupRefusal>(&read)) {
        const std::string message = RefusalText(*refusal);
        if (manager) manager->Message(message, RestoreRefused_LN.GetText(), manager->red);
        Platform().log->Info("restore refused: " + message);
        return message;
    }
    std::get<LifeBackup>(read).Replace(*Platform().store, RecordsOf(Platform()));
    Platform().log->Info("restored a life");
    // The game starts again on the restored life, as it does on a new one, and says so once loaded.
    Platform().messageAfterReload = LifeRestored_LN.GetText();
    GetScreen().RequestReload();
    return std::nullopt;
}

void LifeBackupPanel::SayWhatTheLastScreenLeft() {
    std::string message = std::exchange(Platform().messageAfterReload, std::string());
    if (!message.empty() && manager) manager->Message(message, std::nullopt, manager->green);
}

void LifeBackupPanel::DownloadBackup() {
    const std::string fileName = BackupFileName();
    Platform().requests->Post("download", {{"fileName", fileName}, {"text", BackupText()}});
    if (manager) manager->Message(BackupSaved_LN.GetText() + "\n" + AsPlainInRich(fileName), std::nullopt, manager->green);
}

void LifeBackupPanel::CopyBackup() {
    std::string text = BackupText();
    Platform().requests->Post("copyText", {{"text", text}}, [this, text](const std::string& answer) {
        if (answer == kCopied) {
            if (backupTextBox) backupTextBox->SetActive(false);
            if (manager) manager->Message(BackupCopied_LN.GetText(), std::nullopt, manager->green);
            return;
        }
        // No clipboard here: the text is shown for the player to select and copy by hand.
        if (backupTextBox) {
            backupTextBox->SetText(text);
            backupTextBox->SetActive(true);
        }
        if (manager) manager->Message(BackupSelectText_LN.GetText());
    });
}

void LifeBackupPanel::ChooseBackupFile() {
    // One byte past the limit is enough to tell a file too large.
    const std::string most = std::to_string(LifeBackup::kMostBytes);
    Platform().requests->Post("pickFile", {{"maxBytes", most}}, [this](const std::string& text) {
        if (!text.empty()) RestoreFrom(text);  // nothing chosen
    });
}

void LifeBackupPanel::RestoreTypedBackup() {
    const std::string typed = restoreTextInput && restoreTextInput->input ? restoreTextInput->input->text : std::string();
    if (typed.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (manager) manager->RefuseTypedValue(manager->red);
        return;
    }
    RestoreFrom(typed);
}

}  // namespace lifelong
