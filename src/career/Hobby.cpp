// A hobby row: name, picture and the happiness one practice adds; its button calls MakeHobby
// with this hobby. Several hobbies may need the same item.
#include "career/Hobby.h"

#include "career/HobbyItem.h"
#include "platform/Screen.h"

namespace lifelong {

void Hobby::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Hobby>(); });
    FieldDecl item{"hobbyItem", FieldKind::Object, true, INT64_MIN, INT64_MAX, std::string(HobbyItem::kTypeName), {}};
    item.set = [](Component& c, const FieldValue& v) {
        static_cast<Hobby&>(c).hobbyItem = std::get<SceneObject*>(v)->GetComponent<HobbyItem>();
    };
    type.fields = {
        StringField("_name", &Hobby::_name),
        IntField("_happiness", &Hobby::_happiness, 0, 255),
        StringField("_sprite", &Hobby::_sprite),
        std::move(item),
    };
    for (FieldDecl& decl : TranslationFields(&Hobby::names)) type.fields.push_back(std::move(decl));
    type.parts = {
        PartField("HobbyName", &Hobby::_nameText, PartWidget::Label),
        PartField("HobbyHappinessValue", &Hobby::_happinessText, PartWidget::Label),
        PartField("HobbyImage", &Hobby::_image, PartWidget::Image),
        ButtonPart("HobbyButton", &Hobby::_button, "MakeHobby"),
    };
}

void Hobby::LoadDatas() {
    _nameText->SetText(HobbyName(Platform().language));
    _image->SetPicture(_sprite);
    _happinessText->SetText("+" + std::to_string(_happiness));
}

}  // namespace lifelong
