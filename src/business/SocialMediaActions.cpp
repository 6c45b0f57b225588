// The social-media row: the account and the packs (both fill themselves at their first load, so
// there is no load step), the controller's fields for them and the two actions they bind.
#include "business/SocialMediaActions.h"

#include <optional>

#include "business/FollowerPack.h"
#include "business/SocialMedia.h"
#include "business/SocialMediaKeys.h"
#include "core/GameManager.h"
#include "platform/Screen.h"

namespace lifelong {

namespace {

void RegisterSocialMediaTypes(ComponentRegistry& registry) {
    SocialMedia::Register(registry);
    FollowerPack::Register(registry);
}

FieldDecl SocialMediaField() {
    FieldDecl decl{"socialMedia", FieldKind::Object, true, INT64_MIN, INT64_MAX, std::string(SocialMedia::kTypeName), {}};
    decl.set = [](Component& c, const FieldValue& v) {
        static_cast<GameManager&>(c).socialMedia = std::get<SceneObject*>(v)->GetComponent<SocialMedia>();
    };
    return decl;
}

void RegisterSocialMediaActions(ComponentType& type) {
    using G = GameManager;
    type.fields.push_back(SocialMediaField());
    type.fields.push_back(ObjectField("uploadPostButton", &G::uploadPostButton));
    type.fields.push_back(ObjectField("uploadPostAd", &G::uploadPostAd));
    // The post pauses the upload button, so it must be one.
    auto earlier = type.check;
    type.check = [earlier](const Component& c) -> std::optional<FieldProblem> {
        if (earlier) {
            if (auto problem = earlier(c)) return problem;
        }
        if (!static_cast<const G&>(c).uploadPostButton->button) return FieldProblem{"uploadPostButton", "needs a button"};
        return std::nullopt;
    };
    type.methods["UploadPost"] = {{}, [](Component& c, const auto&, SceneObject&) { static_cast<G&>(c).UploadPost(); }};
    type.methods["BuyFollowers"] = {{{ArgKind::Object, std::string(FollowerPack::kTypeName)}},
                                    [](Component& c, const auto& args, SceneObject&) {
                                        const FollowerPack* pack = ArgComponent<FollowerPack>(args, 0);
                                        if (pack) static_cast<G&>(c).BuyFollowers(pack->_amount, pack->_price);
                                    }};
}

// The rewarded post is one free post.
void AddSocialMediaLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddAdGrant("UploadPostAd", [gm] { gm->UploadPost(); });
}

}  // namespace

Subsystem SocialMediaSubsystem() {
    return {"socialMedia", RegisterSocialMediaTypes, AddSocialMediaLoadSteps, RegisterSocialMediaActions, SocialMediaSavedKeys};
}

}  // namespace lifelong
