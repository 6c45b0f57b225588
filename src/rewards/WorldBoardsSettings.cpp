// The switch, the name and the removal.
#include "rewards/WorldBoardsSettings.h"

#include "core/GameManager.h"
#include "rewards/WorldBoardsKeys.h"

namespace lifelong {

namespace {

// At most `most` code points of valid UTF-8, and no spaces at the ends.
std::string ShortName(const std::string& text, std::size_t most) {
    std::size_t start = text.find_first_not_of(' ');
    // A text that is empty or only spaces gives an empty name.
    if (start == std::string::npos) return "";
    // For "  Ann " the start is 2 and the last letter is at 4, so 3 bytes are kept.
    std::string name = text.substr(start, text.find_last_not_of(' ') - start + 1);
    std::size_t points = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls on
        // the first byte of the character that is one too many, so none is split: with a limit of
        // 2, "añb" is cut at byte 3 and leaves "añ".
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && ++points > most) {
            // The cut can leave a space at the end, so the spaces there are trimmed once more
            // below.
            name.resize(i);
            break;
        }
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

}  // namespace

void WorldBoardsSettings::Register(ComponentRegistry& registry) {
    ComponentType& type =
        registry.Add(std::string(kTypeName), [] { return std::make_unique<WorldBoardsSettings>(); });
    type.single = true;
    using W = WorldBoardsSettings;
    type.fields = {ObjectField("boardsSwitchText", &W::boardsSwitchText),
                   ObjectField("boardsNameInput", &W::boardsNameInput),
                   TextsField("SwitchOn_LN", &W::SwitchOn_LN), TextsField("SwitchOff_LN", &W::SwitchOff_LN),
                   TextsField("RemovedFromBoards_LN", &W::RemovedFromBoards_LN),
                   TextsField("NotRemovedFromBoards_LN", &W::NotRemovedFromBoards_LN)};
    type.controllers = {ControllerField(&W::core_)};
}

std::string WorldBoardsSettings::ShownName() const {
    const std::string typed = kWorldBoardsName.Get(*Platform().store);
    return typed.empty() ? playerName_ : typed;
}

void WorldBoardsSettings::LoadWorldBoardsStep() {
    // Set before Tell, which does nothing until it is true.
    loaded_ = true;
    Show();
    Tell();
}

void WorldBoardsSettings::Show() {
    const bool on = kWorldBoardsOn.Get(*Platform().store) == 1;
    if (boardsSwitchText) boardsSwitchText->SetText(on ? SwitchOn_LN.GetText() : SwitchOff_LN.GetText());
    if (boardsNameInput && boardsNameInput->input) boardsNameInput->SetInputText(ShownName());
}

// Sends the switch, the name and the country together, so a change to one of them repeats the
// other two as they now stand.
void WorldBoardsSettings::Tell() {
    if (!loaded_ || !Platform().gameServices) return;
    Platform().gameServices->SetWorldBoards({kWorldBoardsOn.Get(*Platform().store) == 1, ShownName(), country_});
}

void WorldBoardsSettings::ToggleWorldBoards() {
    if (core_) core_->PlayClick();
    // Stored first, because Show and Tell both read the switch back from the store. Any value but
    // 1 counts as off and turns to 1.
    kWorldBoardsOn.Set(*Platform().store, kWorldBoardsOn.Get(*Platform().store) == 1 ? 0 : 1);
    Show();
    Tell();
}

void WorldBoardsSettings::SetWorldBoardsName() {
    if (!boardsNameInput || !boardsNameInput->input) return;
    // An empty result is stored as no choice, and Show then writes the player's own name back into
    // the input.
    const std::string typed = ShortName(boardsNameInput->input->text, kMostNameCharacters);
    // The player's own name is no choice of a name: it follows the player's.
    kWorldBoardsName.Set(*Platform().store, typed == playerName_ ? "" : typed);
    Show();
    Tell();
}

void WorldBoardsSettings::RemoveFromWorldBoards() {
    if (core_) core_->PlayClick();
    GameServices* client = Platform().gameServices;
    // Without a client nothing is removed, the switch stays as it was and no message appears.
    if (!client) return;
    // A reload forgets the request, and its answer with it, so the answer finds this screen.
    client->RemoveFromWorldBoards([this](bool done) {
        // The switch is set to 0 rather than toggled, since toggling would turn on one that is
        // already off. After a failure only the message is shown.
        if (done) {
            // Gone from the boards, and not back at the next report.
            kWorldBoardsOn.Set(*Platform().store, 0);
            Show();
            Tell();
        }
        if (core_) core_->Message(done ? RemovedFromBoards_LN.GetText() : NotRemovedFromBoards_LN.GetText());
    });
}

void WorldBoardsSettings::PlayerNamed(const lifelong::PlayerNamed& event) {
    playerName_ = event.chosen ? std::string(event.name) : std::string();
    country_ = std::string(event.country);
    // A name that arrives before the load step is only remembered; LoadWorldBoardsStep shows and
    // sends it.
    if (!loaded_) return;
    Show();
    Tell();
}

void WorldBoardsSettings::CarryIntoNewLife(const NewLifeStarts& event) {
    // Only an agreement is carried, as the key's default is already 0.
    if (kWorldBoardsOn.Get(*Platform().store) == 1) event.carried->Int(kWorldBoardsOn.name, 1);
}

}  // namespace lifelong
