// A label laid out in English that rewrites itself in the UI language; with `placeholder`, the
// object's input placeholder instead.
#pragma once

#include <string>

#include "platform/ComponentType.h"
#include "platform/DynamicText.h"
#include "platform/Language.h"

namespace lifelong {

class LanguageItem : public Component {
public:
    static constexpr std::string_view kTypeName = "LanguageItem";
    std::string_view TypeName() const override { return kTypeName; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LanguageItem>(*this); }
    static void Register(ComponentRegistry& registry);

    void ChangeLanguage(Language language);
    void LanguageApplied(const std::string& word);
    const DynamicText& Words() const { return words; }

private:
    std::string Shown() const;

    // The label's words from texts/ui.json; its English is what the layout shows.
    DynamicText words;
    bool placeholder = false;
};

}  // namespace lifelong
