// What the content loader and the click dispatcher know of a component type: how to make
// one, the content fields it takes, the parts and controllers it finds and the actions a
// binding may call on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Binding.h"
#include "platform/Color.h"
#include "platform/ComponentParts.h"
#include "platform/Component.h"
#include "platform/CountedText.h"
#include "platform/DynamicText.h"
#include "platform/SavedKey.h"
#include "platform/SceneObject.h"

namespace lifelong {

enum class FieldKind {
    Bool, Int, Float, String, Colour, Object, ObjectList, StringList, IntList, Texts, ColourList, CountedTexts,
};

using FieldValue = std::variant<bool, std::int64_t, double, std::string, Color, SceneObject*,
                                std::vector<SceneObject*>, std::vector<std::string>, DynamicText,
                                std::vector<std::int64_t>, std::vector<Color>, CountedText>;

// A text value that must name something outside the content's own objects: a clip or loop the
// page plays, an achievement or leaderboard the game services know, an address the system
// browser opens. The content check holds it to its list.
enum class NamedIn { Anything, Clip, Loop, Achievement, Leaderboard, WebAddress };

struct FieldDecl {
    std::string name;
    FieldKind kind = FieldKind::String;
    bool required = false;  // String fields: an empty text counts as missing
    std::int64_t min = INT64_MIN;  // Int fields: accepted range
    std::int64_t max = INT64_MAX;
    std::string requiredComponent;  // Object and ObjectList fields: the referenced objects must carry it
    std::function<void(Component&, const FieldValue&)> set;
    NamedIn names = NamedIn::Anything;  // String fields
};

enum class ArgKind { Bool, Int, Float, String, Object };

struct ParamDecl {
    ArgKind kind = ArgKind::String;
    std::string requiredComponent;  // Object arguments: the object must carry it
    std::int64_t min = INT64_MIN;    // Int arguments: accepted range ({ArgKind::Int, {}, 0} for a price)
    std::int64_t max = INT64_MAX;
    NamedIn names = NamedIn::Anything;  // String arguments
};

struct ActionDecl {
    std::vector<ParamDecl> params;
    // `source` is the object whose button or input fired the call.
    std::function<void(Component&, const std::vector<BindingArg>&, SceneObject& source)> call;
};

// What a rule found wrong, and the field to blame.
struct FieldProblem {
    std::string field;
    std::string problem;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDecl> fields;
    std::map<std::string, ActionDecl, std::less<>> methods;
    std::vector<PartDecl> parts;
    std::vector<ControllerDecl> controllers;
    bool single = false;  // a controller: at most one on the screen
    // A rule across fields, checked once every field is set; returns what is wrong, if anything.
    std::function<std::optional<FieldProblem>(const Component&)> check;

    const FieldDecl* FindField(std::string_view field) const;
};

// Who answers an action that content calls by name alone ("call": "Eat"): the controller type
// whose subsystem's row declares it.
struct ActionClaim {
    std::string type;   // the controller type that answers it
    std::string owner;  // the subsystem whose row declares it
};

class ComponentRegistry {
public:
    ComponentType& Add(std::string name, std::function<std::unique_ptr<Component>()> create);
    const ComponentType* Find(std::string_view name) const;

    // `owner`'s controller of type `type` answers `action`; a second claim of one action is kept
    // too, so the content check can name both.
    void Claim(std::string action, std::string type, std::string owner);
    std::span<const ActionClaim> ClaimsOf(std::string_view action) const;

    // Every key of the saved game, as the subsystems that own them declare them.
    void AddSavedKeys(std::span<const SavedKeyDecl> keys) { savedKeys_.insert(savedKeys_.end(), keys.begin(), keys.end()); }
    const std::vector<SavedKeyDecl>& SavedKeys() const { return savedKeys_; }

private:
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::string, std::vector<ActionClaim>, std::less<>> claims_;
    std::vector<SavedKeyDecl> savedKeys_;
};

// Typed helpers so component files can declare their fields in one line each.
template <class C, class T>
FieldDecl IntField(std::string name, T C::*member, std::int64_t min, std::int64_t max, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::Int, required, min, max, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = static_cast<T>(std::get<std::int64_t>(v));
    };
    return decl;
}

template <class C, class T>
FieldDecl FloatField(std::string name, T C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::Float, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = static_cast<T>(std::get<double>(v));
    };
    return decl;
}

template <class C>
FieldDecl BoolField(std::string name, bool C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::Bool, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) { static_cast<C&>(c).*member = std::get<bool>(v); };
    return decl;
}

template <class C>
FieldDecl StringField(std::string name, std::string C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::String, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = std::get<std::string>(v);
    };
    return decl;
}

// A string field that must name a clip of the page's sounds, an achievement, ...
template <class C>
FieldDecl NamedField(std::string name, std::string C::*member, NamedIn names, bool required = true) {
    FieldDecl decl = StringField(std::move(name), member, required);
    decl.names = names;
    return decl;
}

template <class C>
FieldDecl ClipField(std::string name, std::string C::*member) {
    return NamedField(std::move(name), member, NamedIn::Clip);
}

template <class C>
FieldDecl StringListField(std::string name, std::vector<std::string> C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::StringList, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = std::get<std::vector<std::string>>(v);
    };
    return decl;
}

template <class C>
FieldDecl ColourField(std::string name, Color C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::Colour, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) { static_cast<C&>(c).*member = std::get<Color>(v); };
    return decl;
}

template <class C>
FieldDecl ColourListField(std::string name, std::vector<Color> C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::ColourList, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = std::get<std::vector<Color>>(v);
    };
    return decl;
}

template <class C>
FieldDecl ObjectField(std::string name, SceneObject* C::*member, std::string requiredComponent = {},
                      bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::Object, required, INT64_MIN, INT64_MAX,
                   std::move(requiredComponent), {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = std::get<SceneObject*>(v);
    };
    return decl;
}

template <class C>
FieldDecl ObjectListField(std::string name, std::vector<SceneObject*> C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::ObjectList, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = std::get<std::vector<SceneObject*>>(v);
    };
    return decl;
}

template <class C>
FieldDecl TextsField(std::string name, DynamicText C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::Texts, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = std::get<DynamicText>(v);
    };
    return decl;
}

// A text said with a number, in each language's plural forms.
template <class C>
FieldDecl CountedTextsField(std::string name, CountedText C::*member, bool required = true) {
    FieldDecl decl{std::move(name), FieldKind::CountedTexts, required, INT64_MIN, INT64_MAX, {}, {}};
    decl.set = [member](Component& c, const FieldValue& v) {
        static_cast<C&>(c).*member = std::get<CountedText>(v);
    };
    return decl;
}

// The content fields "_tr" ... "_es" of a catalogue type: the translations of its English name,
// which the entry holds itself and hands to DynamicText::Pick.
template <class C>
std::vector<FieldDecl> TranslationFields(Translations C::*member) {
    std::vector<FieldDecl> decls;
    for (const LanguageRow& row : kLanguages) {
        if (row.language == kLayoutLanguage) continue;
        FieldDecl decl{"_" + std::string(row.code), FieldKind::String, true, INT64_MIN, INT64_MAX, {}, {}};
        decl.set = [member, language = row.language](Component& c, const FieldValue& v) {
            (static_cast<C&>(c).*member).Set(language, std::get<std::string>(v));
        };
        decls.push_back(std::move(decl));
    }
    return decls;
}

// Reading arguments inside a method's call.
SceneObject* ArgObject(const std::vector<BindingArg>& args, std::size_t index);
std::int64_t ArgInt(const std::vector<BindingArg>& args, std::size_t index);
std::string ArgString(const std::vector<BindingArg>& args, std::size_t index);

template <class T>
T* ArgComponent(const std::vector<BindingArg>& args, std::size_t index) {
    SceneObject* object = ArgObject(args, index);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace lifelong
