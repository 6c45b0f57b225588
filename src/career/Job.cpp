// Filling a job row: name, picture, salary, bar cost and the list of skills it asks for; its
// button calls Work with this job.
#include "career/Job.h"

#include "career/Skill.h"
#include "core/GameManager.h"
#include "platform/Screen.h"
#include "core/Bar.h"

namespace lifelong {

// Describes a job row to the component registry and fills that row on screen. The setters turn
// loaded content into two parallel lists, skills and least values, where entry i of one belongs to
// entry i of the other. The check refuses a job whose lists differ in length, and LoadDatas relies
// on the pairing when it writes the requirements. LoadDatas uses the part labels and the
// GameManager pointer without testing them, so they must be set before it runs.
void Job::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Job>(); });
    FieldDecl skills{"_skills", FieldKind::ObjectList, false, INT64_MIN, INT64_MAX, "Skill", {}};
    skills.set = [](Component& c, const FieldValue& v) {
        Job& job = static_cast<Job&>(c);
        job._skills.clear();
        // A null result is stored rather than skipped, which keeps the later skills lined up with
        // their values; the check and LoadDatas both pass over null entries.
        for (SceneObject* object : std::get<std::vector<SceneObject*>>(v)) job._skills.push_back(object->GetComponent<Skill>());
    };
    FieldDecl values{"_values", FieldKind::IntList, false, 0, 255, {}, {}};
    values.set = [](Component& c, const FieldValue& v) {
        Job& job = static_cast<Job&>(c);
        job._values.clear();
        for (std::int64_t value : std::get<std::vector<std::int64_t>>(v)) job._values.push_back(static_cast<std::uint8_t>(value));
    };
    type.fields = {StringField("_jobName", &Job::_jobName), IntField("_salary", &Job::_salary, 0, INT16_MAX),
                   IntField("_hungerValue", &Job::_hungerValue, 0, 255), std::move(skills), std::move(values),
                   StringField("_jobSprite", &Job::_jobSprite)};
    for (FieldDecl& decl : TranslationFields(&Job::names)) type.fields.push_back(std::move(decl));
    type.parts = {
        ButtonPart("JobButton", &Job::_jobButton, "Work"),
        PartField("Salary", &Job::_salaryText, PartWidget::Label),
        PartField("JobName", &Job::_jobText, PartWidget::Label),
        PartField("JobNeeds", &Job::_jobNeeds, PartWidget::Label),
        PartField("JobHungerValue", &Job::_jobHungeValueText, PartWidget::Label),
        PartField("JobImage", &Job::_jobImage, PartWidget::Image),
    };
    type.controllers = {ControllerField(&Job::manager_)};
    // A job asks for one least value per skill, and a yes/no skill is only ever 0 or 1.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const Job& job = static_cast<const Job&>(c);
        if (job._skills.size() != job._values.size()) {
            return FieldProblem{"_values", "must have one entry per entry of _skills"};
        }
        for (std::size_t i = 0; i < job._skills.size(); ++i) {
            const Skill* skill = job._skills[i];
            // For a yes/no skill the values 0 and 1 pass, while a 3 is reported together with the
            // skill's name.
            if (skill && skill->_isBool && job._values[i] > 1) {
                return FieldProblem{"_values", std::to_string(job._values[i]) + " for the yes/no skill \"" +
                                                   skill->_skillName + "\", which is only ever 0 or 1"};
            }
        }
        return std::nullopt;
    };
}

namespace {

// Drops the last character of UTF-8 text: its lead byte and any continuation bytes (10xxxxxx).
void DropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // For "é", the bytes C3 A9, the loop above removes A9 and this line removes the lead byte C3.
    if (!text.empty()) text.pop_back();
}

}  // namespace

void Job::LoadDatas() {
    const Language language = Platform().language;
    _jobText->SetText("<b>" + JobName(language) + "</b>");
    _jobImage->SetPicture(_jobSprite);
    _salaryText->SetText(manager_->MoneyFormat(_salary));
    // A shift takes the same from every bar.
    std::string cost;
    for (const Bar* bar : {manager_->hunger, manager_->happiness, manager_->energy}) {
        if (!bar) continue;
        // The separator goes in before the second and later bars, so no space trails. A value of 5
        // with two bars gives "-5 ", the first icon, " -5 " and the second icon.
        if (!cost.empty()) cost += ' ';
        cost += '-';
        cost += std::to_string(_hungerValue);
        cost += ' ';
        cost += bar->Icon();
    }
    _jobHungeValueText->SetText(cost);
    // The list is appended to the text the label already holds, so a second call on the same label
    // would add the skills again.
    std::string needs = _jobNeeds->Text();
    for (std::size_t i = 0; i < _skills.size() && i < _values.size(); ++i) {
        if (!_skills[i]) continue;
        if (_skills[i]->_isBool) {
            needs += "<color=#3A9827>" + _skills[i]->SkillName(language) + "</color>\n";
        } else {
            needs += "<color=#3A9827>" + std::to_string(_values[i]) + "</color> " + _skills[i]->SkillName(language) + "\n";
        }
    }
    // Takes off the line break after the last skill. If no skill was added, the last character of
    // the label's own text goes instead.
    DropLastCharacter(needs);
    _jobNeeds->SetText(needs);
}

}  // namespace lifelong
