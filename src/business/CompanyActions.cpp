// The company's row: its panel controller, its load step (the company's state, then the lock
// panel put away once the company is founded), the controller's fields and the actions the
// company's buttons call.
#include "business/CompanyActions.h"

#include "business/CompanyKeys.h"
#include "business/CompanyManager.h"
#include "core/GameManager.h"
#include "platform/SceneObject.h"

namespace lifelong {

namespace {

void RegisterCompanyTypes(ComponentRegistry& registry) { CompanyManager::Register(registry); }

// The founding buttons say what they cost, from the price their own binding passes, so the
// offer and what is taken never disagree.
void ShowFoundingPrices(GameManager& manager) {
    manager.ForEachButtonCalling("UnlockCompanyCash", [&manager](SceneObject& button, const Binding& binding) {
        if (SceneObject* price = button.FindDescendant("FoundingPrice")) {
            price->SetText(manager.MoneyFormat(static_cast<float>(ArgInt(binding.args, 0))));
        }
    });
    manager.ForEachButtonCalling("UnlockCompanyGem", [&manager](SceneObject& button, const Binding& binding) {
        if (SceneObject* price = button.FindDescendant("FoundingPrice")) price->SetText(manager.GemFormat(ArgInt(binding.args, 0)));
    });
}

void LoadCompanyStep(GameManager& manager) {
    if (!manager.company) return;
    manager.company->LoadDatas();
    SceneObject* lockPanel = manager._companyLockPanel;
    if (!lockPanel) return;
    // While it is shown, nothing of the company under it takes input; its own input and buttons do.
    lockPanel->SetCoversSiblings(true);
    ShowFoundingPrices(manager);
    if (manager.company->_companyNameText->Text() != CompanyManager::kUnfoundedName) lockPanel->SetActive(false);
}

void AddCompanyLoadSteps(GameManager& manager) {
    GameManager* gm = &manager;
    manager.AddLoadStep(LoadPhase::Company, [gm] { LoadCompanyStep(*gm); });
    manager.AddAdGrant("DeliveryAd", [gm] { gm->DeliverWith("Ad"); });
}

// The company's object, held as its controller.
FieldDecl CompanyField() {
    FieldDecl decl{"company", FieldKind::Object, true, INT64_MIN, INT64_MAX, std::string(CompanyManager::kTypeName), {}};
    decl.set = [](Component& c, const FieldValue& v) {
        SceneObject* object = std::get<SceneObject*>(v);
        static_cast<GameManager&>(c).company = object ? object->GetComponent<CompanyManager>() : nullptr;
    };
    return decl;
}

ActionDecl FoundingAction(void (GameManager::*found)(int)) {
    return {{{ArgKind::Int, {}, 0, INT32_MAX}}, [found](Component& c, const auto& args, SceneObject&) {
                (static_cast<GameManager&>(c).*found)(static_cast<int>(ArgInt(args, 0)));
            }};
}

ActionDecl PlainAction(void (GameManager::*action)()) {
    return {{}, [action](Component& c, const auto&, SceneObject&) { (static_cast<GameManager&>(c).*action)(); }};
}

void RegisterCompanyActions(ComponentType& type) {
    using G = GameManager;
    for (FieldDecl& field : std::vector<FieldDecl>{
             CompanyField(), ObjectField("_companyLockPanel", &G::_companyLockPanel),
             ObjectField("_companyNameInput", &G::_companyNameInput), TextsField("CompanyUnlocked_LN", &G::CompanyUnlocked_LN),
             TextsField("CompanyFull_LN", &G::CompanyFull_LN)}) {
        type.fields.push_back(std::move(field));
    }
    auto& m = type.methods;
    m["UnlockCompanyCash"] = FoundingAction(&G::UnlockCompanyCash);
    m["UnlockCompanyGem"] = FoundingAction(&G::UnlockCompanyGem);
    m["BuyProducts"] = PlainAction(&G::BuyProducts);
    m["SellProducts"] = PlainAction(&G::SellProducts);
    m["UpgradeCompany"] = PlainAction(&G::UpgradeCompany);
    m["DeliverWith"] = {{{ArgKind::String, {}}}, [](Component& c, const auto& args, SceneObject&) {
                            static_cast<G&>(c).DeliverWith(ArgString(args, 0));
                        }};
}

}  // namespace

Subsystem CompanySubsystem() {
    return {"company", RegisterCompanyTypes, AddCompanyLoadSteps, RegisterCompanyActions, CompanySavedKeys};
}

}  // namespace lifelong
