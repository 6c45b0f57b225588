// A person the player knows, or one of the player's children: a name, a picture and a relation
// 0..100 that the player's actions move and that falls over time for a person close at start-up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ComponentType.h"

namespace lifelong {

class PeopleController;

class Person : public Component {
public:
    static constexpr std::string_view kTypeName = "Person";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _personName; }
    static void Register(ComponentRegistry& registry);

    void LoadDatas();
    // A child's entry made while the game runs: a copy of `row` placed last in `container`, its
    // views found by position as the content finds them for the catalogue's people.
    static Person& AddChildEntry(const SceneObject& row, SceneObject& container, const std::string& name,
                                 const std::string& picture);
    // Clamps to 0..100, shows, stores, and refreshes the selected-person view.
    void SetRelation(int value);
    // The periodic loss of 10 points; despite its name it never raises the relation.
    void IncreaseRelation();
    bool isLove() const;
    bool isMarried() const;

    std::int8_t Relation() const { return _relation; }
    // "%45": how a relation is always shown, on the entry and on the selected-person view.
    static std::string RelationText(int relation);

    std::string _personName;
    std::int8_t _relation = 0;
    std::string _personSprite;
    bool isAfrican = false;
    bool isChild = false;

private:
    void ShowRelation();
    void BindShowPerson();
    void StartRelationLoss();

    PeopleController* people = nullptr;
    SceneObject* _personText = nullptr;
    SceneObject* _personImage = nullptr;
    SceneObject* _relationshipSlider = nullptr;
    SceneObject* _relationText = nullptr;
};

}  // namespace lifelong
