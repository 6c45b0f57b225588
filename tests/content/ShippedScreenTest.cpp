// The screen the shipped layout builds, catalogue entries aside, as text: an object a line with
// its flags, widgets and bindings, a line for each of its components, and a laid-out label's six
// languages. The text is kept in tests/content/data/shipped-screen.txt, so a change to the layout
// is seen whole in its diff (LIFELONG_UPDATE_SCREEN=1 writes it anew); a subsystem added later
// adds lines of its own, so the kept lines must all be there, in their order, among the others.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "host/GameSubsystems.h"
#include "platform/Screen.h"
#include "platform/StandardServices.h"
#include "player/LanguageItem.h"

namespace lifelong {
namespace {

const char* const kScreenFile = LIFELONG_TESTS_DIR "/content/data/shipped-screen.txt";

std::string Bindings(const std::vector<Binding>& bindings) {
    std::string text;
    for (const Binding& binding : bindings) {
        text += " " + binding.target + "." + binding.action + "(";
        for (std::size_t i = 0; i < binding.args.size(); ++i) text += (i ? ", " : "") + FormatBindingArg(binding.args[i]);
        text += ")";
    }
    return text;
}

bool IsCatalogueEntry(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->ContentName().empty()) return true;
    }
    return false;
}

void Describe(const SceneObject& object, const std::string& path, std::ostringstream& out) {
    if (IsCatalogueEntry(object)) return;
    out << path << (object.ActiveSelf() ? "" : " [hidden]") << (object.CoversSiblings() ? " [covers]" : "");
    if (!object.Style().empty()) out << " style=" << object.Style();
    if (object.label) out << " label" << (object.label->rich ? "(rich)" : "") << "=\"" << object.label->text << "\"";
    if (object.image) out << " image=\"" << object.image->picture << "\" " << object.image->color.ToHex() << " " << object.image->rotation;
    if (object.button) out << " button" << (object.button->interactable ? "" : "(off)") << Bindings(object.button->click);
    if (object.slider) out << " slider=" << object.slider->value << "/" << object.slider->max;
    if (object.dropdown) out << " dropdown=" << object.dropdown->options.size() << "@" << object.dropdown->selected;
    if (object.input) out << " input=\"" << object.input->text << "\"/\"" << object.input->placeholder << "\"" << Bindings(object.input->endEdit);
    if (object.animator) {
        out << " animator=\"" << object.animator->state << "\" " << object.animator->finishSeconds << Bindings(object.animator->finish);
    }
    if (object.chart) out << " chart";
    out << "\n";
    for (const auto& component : object.Components()) {
        out << path << " +" << component->TypeName();
        if (component->TypeName() == LanguageItem::kTypeName) {
            const DynamicText& words = static_cast<const LanguageItem&>(*component).Words();
            for (const LanguageRow& row : kLanguages) out << " " << row.code << "=\"" << words.In(row.language) << "\"";
        }
        out << "\n";
    }
    for (const auto& child : object.Children()) Describe(*child, path + "/" + child->Name(), out);
}

std::string ShippedScreen() {
    std::string error;
    auto source = ContentSource::ReadFolder(LIFELONG_CONTENT_DIR, error);
    if (!source) return "cannot read the content: " + error;
    auto parsed = Content::Parse(*source);
    if (auto* problem = std::get_if<ContentError>(&parsed)) return problem->Message();
    StandardServices services;
    Screen screen(services, GameComponents());
    if (auto problem = std::get<Content>(parsed).Build(screen)) return problem->Message();
    std::ostringstream out;
    Describe(screen.Root(), screen.Root().Name(), out);
    return out.str();
}

TEST(ShippedScreenTest, TheLayoutBuildsTheScreenItHasAlwaysBuilt) {
    const std::string screen = ShippedScreen();
    if (const char* update = std::getenv("LIFELONG_UPDATE_SCREEN"); update && std::string(update) == "1") {
        std::ofstream(kScreenFile, std::ios::binary) << screen;
        GTEST_SKIP() << "wrote " << kScreenFile;
    }
    std::ifstream file(kScreenFile, std::ios::binary);
    ASSERT_TRUE(file) << "no " << kScreenFile << " (LIFELONG_UPDATE_SCREEN=1 writes it)";
    std::ostringstream kept;
    kept << file.rdbuf();
    // Each kept line in turn, found further down the screen than the one before it, so a line
    // missing or changed is named with the object it is about.
    std::istringstream now(screen), before(kept.str());
    std::string nowLine, beforeLine;
    int line = 0;
    while (std::getline(before, beforeLine)) {
        ++line;
        bool found = false;
        while (!found && std::getline(now, nowLine)) found = nowLine == beforeLine;
        ASSERT_TRUE(found) << "line " << line << " of " << kScreenFile << " is no longer on the screen, or out of its place:\n"
                           << beforeLine;
    }
}

}  // namespace
}  // namespace lifelong
