// The start panel at load, the countries list, starting the game, and the profile a new life
// keeps.
#include "player/ProfileController.h"

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "player/PlayerKeys.h"

namespace lifelong {

void ProfileController::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<ProfileController>(); });
    type.single = true;
    using C = ProfileController;
    type.fields = {
        ObjectField("startPanel", &C::startPanel), ObjectField("nameInput", &C::nameInput),
        ObjectField("countriesDropdown", &C::countriesDropdown), ObjectField("playerNameText", &C::playerNameText),
        ObjectField("nationalityText", &C::nationalityText),
        ObjectField("profileNameText", &C::profileNameText, {}, false),
        ObjectField("profileNationalityText", &C::profileNationalityText, {}, false),
        TextsField("NameMissing_LN", &C::NameMissing_LN), TextsField("CountryMissing_LN", &C::CountryMissing_LN),
    };
    type.controllers = {ControllerField(&C::core_)};
}

// The name and country captions of the home panel and their copies on the profile tab.
void ProfileController::ShowProfile(const std::string& name, const std::string& country) {
    for (SceneObject* label : {playerNameText, profileNameText}) {
        if (label) label->SetText(name);
    }
    for (SceneObject* label : {nationalityText, profileNationalityText}) {
        if (label) label->SetText(country);
    }
}

void ProfileController::LoadProfileStep() {
    KeyValueStore& store = *Platform().store;
    if (startPanel) startPanel->SetActive(!kPlayerName.IsIn(store));
    const std::string name = kPlayerName.Get(store);
    const std::string country = kNationality.Get(store);
    ShowProfile(name, country);
    if (startPanel && startPanel->ActiveSelf()) FillCountries();
    core_->Publish(PlayerNamed{name, kPlayerName.IsIn(store), country});
}

void ProfileController::FillCountries() {
    if (!countriesDropdown || !Platform().texts) return;
    auto list = Platform().texts->Load(RowOf(Platform().language).countries);
    // A saved name we do not speak is English by now, so it reads the English list; without any
    // list the drop-down keeps its laid-out options.
    if (!list) return;
    std::vector<std::string> options;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list->find('\n', start);
        options.push_back(list->substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    countriesDropdown->AddOptions(options);
}

void ProfileController::StartGame() {
    core_->PlayClick();
    if (!nameInput || !nameInput->input || !countriesDropdown || !countriesDropdown->dropdown) return;
    const std::string name = nameInput->input->text;
    const DropdownWidget& countries = *countriesDropdown->dropdown;
    // Option 0 is the "choose your country" line; a laid-out index past the list picks nothing.
    const bool noCountry = countries.selected <= 0 || countries.selected >= static_cast<int>(countries.options.size());
    if (name.empty() || noCountry) {
        std::string missing = name.empty() ? NameMissing_LN.GetText() : std::string();
        if (noCountry) missing += (missing.empty() ? "" : "\n") + CountryMissing_LN.GetText();
        core_->Message(missing);
        return;
    }
    const std::string country = countries.options[static_cast<std::size_t>(countries.selected)];
    ShowProfile(name, country);
    kPlayerName.Set(*Platform().store, name);
    kNationality.Set(*Platform().store, country);
    if (startPanel) startPanel->SetActive(false);
    core_->Publish(PlayerNamed{name, true, country});
}

// A child goes on under its own name, from the same country.
void ProfileController::CarryIntoNewLife(const NewLifeStarts& event) {
    if (!event.heir) return;
    event.carried->Int(kAsChild.name, 1);
    event.carried->String(kPlayerName.name, event.heir->name);
    event.carried->String(kNationality.name, kNationality.Get(*Platform().store));
}

}  // namespace lifelong
