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
#include "core/CoreKeys.h"
#include "player/PlayerKeys.h"

namespace lifelong {

namespace {

// The page's answer to "copyText" when the text is on the clipboard.
constexpr std::string_view kCopied = "copied";

// The game services' records; a host without them (a bare test screen) backs up none.
KeyValueStore& RecordsOf(const Services& services) {
    // Static because a reference to it is returned and must outlive this call.
    static MemoryStore none;
    return services.records ? *services.records : none;
}

// The fallback has the shape LifeBackup's IsDate asks for, ten characters with dashes at 4 and 7,
// so a backup made on a host without a clock can still be read back. An empty date would have the
// whole file refused as NotABackup.
std::string Today(const Services& services) {
    const std::string today = services.today ? services.today() : std::string();
    return today.size() == 10 ? today : "0001-01-01";
}

std::string WithDay(const DynamicText& words, const std::string& day) {
    std::string text = words.GetText();
    // Replaces the first {0} only; a translation without one is shown unchanged, with no day.
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, day);
    return text;
}

}  // namespace

void LifeBackupPanel::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<LifeBackupPanel>(); });
    type.single = true;
    using C = LifeBackupPanel;
    type.fields = {StringField("gameVersion", &C::gameVersion)};
    // Only the first element spells out std::pair: it fixes the element type of the list, and the
    // bare braces after it convert to that type.
    for (auto [name, member] : {std::pair{"BackupSaved_LN", &C::BackupSaved_LN}, {"BackupCopied_LN", &C::BackupCopied_LN},
                                {"BackupSelectText_LN", &C::BackupSelectText_LN}, {"RestoreRefused_LN", &C::RestoreRefused_LN},
                                {"BackupTooLarge_LN", &C::BackupTooLarge_LN}, {"BackupNotJson_LN", &C::BackupNotJson_LN},
                                {"BackupNotOurs_LN", &C::BackupNotOurs_LN}, {"BackupOtherVersion_LN", &C::BackupOtherVersion_LN},
                                {"BackupWrongType_LN", &C::BackupWrongType_LN}, {"BackupOutOfRange_LN", &C::BackupOutOfRange_LN},
                                {"LifeRestored_LN", &C::LifeRestored_LN}, {"BackupMadeOn_LN", &C::BackupMadeOn_LN},
                                {"TodayIs_LN", &C::TodayIs_LN}}) {
        type.fields.push_back(TextsField(name, member));
    }
    type.parts = {PartField("RestoreTextInput", &C::restoreTextInput, PartWidget::Input),
                  PartField("BackupTextBox", &C::backupTextBox, PartWidget::Label),
                  PartField("RestoreSheet", &C::restoreSheet), PartField("RestoreConfirm", &C::restoreConfirm)};
    for (auto [name, member] : {std::pair{"RestoreBackupName", &C::backupName}, {"RestoreBackupLevel", &C::backupLevel},
                                {"RestoreBackupMoney", &C::backupMoney}, {"RestoreBackupDate", &C::backupDate},
                                {"RestoreCurrentName", &C::currentName}, {"RestoreCurrentLevel", &C::currentLevel},
                                {"RestoreCurrentMoney", &C::currentMoney}, {"RestoreCurrentDate", &C::currentDate}}) {
        type.parts.push_back(PartField(name, member, PartWidget::Label));
    }
    type.controllers = {ControllerField(&C::manager)};
    // These six can be called by name. BackupText and RestoreFrom are not bound, since the runner
    // calls them directly.
    type.methods["DownloadBackup"] = Bind(&C::DownloadBackup);
    type.methods["CopyBackup"] = Bind(&C::CopyBackup);
    type.methods["ChooseBackupFile"] = Bind(&C::ChooseBackupFile);
    type.methods["RestoreTypedBackup"] = Bind(&C::RestoreTypedBackup);
    type.methods["ConfirmRestore"] = Bind(&C::ConfirmRestore);
    type.methods["CancelRestore"] = Bind(&C::CancelRestore);
}

std::string LifeBackupPanel::BackupText() const {
    const Services& services = Platform();
    return LifeBackup::Of(*services.store, RecordsOf(services), Today(services), gameVersion).ToJson();
}

// The name may hold anything the player typed; one that is empty or all punctuation, such as
// "!!!", ends up as "life", giving "lifelong-life-<date>.json".
std::string LifeBackupPanel::BackupFileName() const {
    return LifeBackup::FileName(kPlayerName.Get(*Platform().store), Today(Platform()));
}

// The returned rules hold a reference to the current screen, so they must be used up while it
// lives; RestoreFrom passes them straight to Read and keeps none.
BackupKeyRules LifeBackupPanel::KeyRules() const {
    const Screen& screen = GetScreen();
    return {screen.Registry().SavedKeys(), [&screen](std::string_view kind, std::string_view name) {
                for (SceneObject* object : screen.AllNamed(name)) {
                    // For "learn_Spanish" this looks for an object named Spanish with a component
                    // of the declared kind whose content name is Spanish too. Without one the key
                    // counts as undeclared, and Read accepts its entry without checking type or
                    // range against a declaration.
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
    // Reached only by a problem the switch does not list, such as a newly added one; it then reads
    // as a file that is not a backup.
    return BackupNotOurs_LN.GetText();
}

// Returns the refusal's message, or nothing when the file was read. Nothing does not mean
// restored: both stores are still untouched, and the life waits in pending_ for ConfirmRestore.
std::optional<std::string> LifeBackupPanel::RestoreFrom(std::string_view text) {
    auto read = LifeBackup::Read(text, KeyRules());
    if (const auto* refusal = std::get_if<BackupRefusal>(&read)) {
        const std::string message = RefusalText(*refusal);
        if (manager) manager->Message(message, RestoreRefused_LN.GetText(), manager->red);
        Platform().log->Info("restore refused: " + message);
        return message;
    }
    AskBeforeRestoring(std::get<LifeBackup>(read));
    return std::nullopt;
}

void LifeBackupPanel::AskBeforeRestoring(const LifeBackup& backup) {
    // A second file read before the answer replaces the first, so the confirmation is about the
    // latest one.
    pending_ = backup;
    // The backup's save goes into a temporary store so that ShowLife can read both lives through
    // the same keys. The backup's records are not part of the comparison.
    MemoryStore backedUp;
    for (const StoreEntry& entry : backup.save) backedUp.Set(entry.key, entry.value);
    ShowLife({backupName, backupLevel, backupMoney, backupDate}, backedUp, WithDay(BackupMadeOn_LN, backup.date));
    ShowLife({currentName, currentLevel, currentMoney, currentDate}, *Platform().store,
             WithDay(TodayIs_LN, Today(Platform())));
    // ConfirmRestore and CancelRestore hide only restoreConfirm; the sheet opened here stays as it
    // is.
    if (restoreSheet) restoreSheet->SetActive(true);
    if (restoreConfirm) {
        restoreConfirm->SetCoversSiblings(true);
        restoreConfirm->SetActive(true);
    }
    Platform().log->Info("a restore asks first");
}

// A name from a file is the player's own text: the label shows it as typed.
void LifeBackupPanel::ShowLife(std::array<SceneObject*, 4> labels, const KeyValueStore& life, const std::string& dateLine) {
    // The order is fixed by position: both calls in AskBeforeRestoring must list name, level,
    // money and date in this order.
    const auto [name, level, money, date] = labels;
    name->SetText(kPlayerName.Get(life));
    // The word for level and the money format come from the manager; without it these two labels
    // keep the text they had.
    if (manager) level->SetText(manager->Level_LN.GetText() + " " + std::to_string(kLevel.Get(life)));
    if (manager) money->SetText(manager->MoneyFormat(static_cast<float>(GameManager::MoneyHeldIn(life))));
    date->SetText(dateLine);
}

void LifeBackupPanel::ConfirmRestore() {
    // A press with no question open, or after a cancel, restores nothing.
    if (!pending_) return;
    // Takes the life out and empties pending_ before any writing, so a repeated call stops at the
    // check above instead of restoring twice.
    const LifeBackup backup = *std::exchange(pending_, std::nullopt);
    if (restoreConfirm) restoreConfirm->SetActive(false);
    // Writes the save together with a mark holding the records, then the records, then removes the
    // mark; if it stops between, FinishRestore completes the records from the mark.
    backup.Replace(*Platform().store, RecordsOf(Platform()));
    Platform().log->Info("restored a life");
    // The game starts again on the restored life, as it does on a new one, and says so once loaded.
    Platform().messageAfterReload = LifeRestored_LN.GetText();
    // The message is already in the services by now, where SayWhatTheLastScreenLeft finds it once
    // the new screen is up.
    GetScreen().RequestReload();
}

// Dropping pending_ is all the undoing needed, since neither store is written before
// ConfirmRestore.
void LifeBackupPanel::CancelRestore() {
    pending_.reset();
    if (restoreConfirm) restoreConfirm->SetActive(false);
}

void LifeBackupPanel::SayWhatTheLastScreenLeft() {
    // Taking the message also clears it, so it is said at most once, and a later reload with
    // nothing to say stays silent.
    std::string message = std::exchange(Platform().messageAfterReload, std::string());
    if (!message.empty() && manager) manager->Message(message, manager->Completed_LN.GetText(), manager->green);
}

void LifeBackupPanel::DownloadBackup() {
    // Worked out once, so the name sent to the page and the name shown to the player agree even if
    // the day turns in between.
    const std::string fileName = BackupFileName();
    Platform().requests->Post("download", {{"fileName", fileName}, {"text", BackupText()}});
    if (manager) manager->Message(BackupSaved_LN.GetText() + "\n" + AsPlainInRich(fileName), manager->Completed_LN.GetText(),
                                  manager->green);
}

void LifeBackupPanel::CopyBackup() {
    std::string text = BackupText();
    // The callback keeps its own copy of the text, because the answer may come after this method
    // has returned; the player then sees exactly what was offered to the clipboard.
    Platform().requests->Post("copyText", {{"text", text}}, [this, text](const std::string& answer) {
        if (answer == kCopied) {
            // An earlier copy that failed may have left the box open with older text.
            if (backupTextBox) backupTextBox->SetActive(false);
            if (manager) manager->Message(BackupCopied_LN.GetText(), manager->Completed_LN.GetText(), manager->green);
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
    // With a limit of 1024 * 1024, a file of 1048576 bytes is still read, while 1048577 bytes make
    // Read answer TooLarge. The result of RestoreFrom can be ignored here, as it has already shown
    // any refusal through the manager.
    Platform().requests->Post("pickFile", {{"maxBytes", most}}, [this](const std::string& text) {
        if (!text.empty()) RestoreFrom(text);  // nothing chosen
    });
}

void LifeBackupPanel::RestoreTypedBackup() {
    // A missing input part counts as empty text and is refused below like a blank one.
    const std::string typed = restoreTextInput && restoreTextInput->input ? restoreTextInput->input->text : std::string();
    // Spaces, tabs and line breaks alone are treated as nothing typed, so the player gets the
    // usual refusal of a typed value rather than a message about a broken backup.
    if (typed.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (manager) manager->RefuseTypedValue(manager->red);
        return;
    }
    RestoreFrom(typed);
}

}  // namespace lifelong
