// GameManager's children: a baby's drawn picture and gender, naming it, the children brought back
// at start-up, and a new life from nothing or as one of the children.
#include <algorithm>

#include "core/CoreKeys.h"
#include "core/GameManager.h"
#include "family/ChildrenKeys.h"
#include "family/Person.h"
#include "player/AvatarManager.h"
#include "player/LifeStory.h"
#include "player/PlayerKeys.h"
#include "platform/Random.h"
#include "platform/RichText.h"
#include "platform/Screen.h"
#include "rewards/AchievementNames.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

namespace {

// The first pictures of each children's set are boys, the rest girls.
constexpr int kWhiteBoys = 12;
// In this set index 2 is still a boy and index 3 the first girl. HaveBaby compares the drawn index
// with this number, so it has to follow the order of the pictures in africanChilds.
constexpr int kAfricanBoys = 3;
// The count is saved in 8 bits: the 255th child is the last one.
constexpr int kMostChildren = 255;

const std::vector<std::string>& ChildPictures(const GameManager& manager) {
    return manager.isAfrican ? manager.africanChilds : manager.whiteChilds;
}

// A picture index the set does not have (a damaged save) shows the first picture.
std::string ChildPicture(const GameManager& manager, std::int32_t id) {
    const std::vector<std::string>& set = ChildPictures(manager);
    // An empty set has to leave first: the fallback to index 0 below needs at least one picture.
    if (set.empty()) return {};
    if (id < 0 || static_cast<std::size_t>(id) >= set.size()) id = 0;
    return set[static_cast<std::size_t>(id)];
}

// A child's saved picture number picks the grown-up picture at the same position, so the two sets
// are matched by order. A number past the end, such as 14 in a set of 10, gives the first picture.
std::string GrownUpPicture(const GameManager& manager, std::int32_t id) {
    const std::vector<std::string>& set = manager.isAfrican ? manager.africanPeople : manager.whitePeople;
    if (set.empty()) return {};
    if (id < 0 || static_cast<std::size_t>(id) >= set.size()) id = 0;
    return set[static_cast<std::size_t>(id)];
}

// The plain decimal form goes into the saved keys: 3 gives "child_3" and "child_3_sprite_id".
std::string Number(int i) { return std::to_string(i); }

// Spaces of any script count as nothing typed: a name must show something.
bool OnlySpaces(std::string_view text) {
    // Each of these takes several bytes in UTF-8, so they are matched as whole strings and not
    // byte by byte.
    static constexpr std::string_view kWideSpaces[] = {"\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
                                                       "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009",
                                                       "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};
    // Strips one leading space per turn and stops at the first thing that is not one. A space,
    // then U+00A0, then "A" loses one byte, then two, and returns false at the "A". Empty text
    // skips the loop and counts as only spaces.
    while (!text.empty()) {
        if (std::string_view(" \t\n\r\f\v").find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
            continue;
        }
        auto wide = std::find_if(std::begin(kWideSpaces), std::end(kWideSpaces),
                                 [text](std::string_view space) { return text.starts_with(space); });
        if (wide == std::end(kWideSpaces)) return false;
        text.remove_prefix(wide->size());
    }
    return true;
}

// A missing input field reads as empty text, which BabySave then refuses like a blank name.
std::string TypedName(const GameManager& manager) {
    return manager.childNameInput && manager.childNameInput->input ? manager.childNameInput->input->text : std::string();
}

// Leaves the new entry in manager.child, where BabySaved picks it up to load it. The picture
// number goes through ChildPicture, so a damaged one still gives a picture.
void AddChild(GameManager& manager, const std::string& name, std::int32_t pictureId) {
    if (!manager.childTemplate || !manager.peopleParent) return;
    manager.child = &Person::AddChildEntry(*manager.childTemplate, *manager.peopleParent, manager, name,
                                           ChildPicture(manager, pictureId));
}

// The game starts again once the action is over. The wipe and the new life's first keys are
// writes of one action, which the store commits as one batch: a kill finds one life or the other.
void Restart(GameManager& manager) { manager.GetScreen().RequestReload(); }

}  // namespace

// Draws only the picture; the gender follows from where it lies in the set. With the white set 11
// is a boy and 12 a girl. Nothing is saved here: childIndex waits for BabySaved, which stores it
// as the child's picture.
void GameManager::HaveBaby() {
    const int n = static_cast<int>(ChildPictures(*this).size());
    const int boys = isAfrican ? kAfricanBoys : kWhiteBoys;
    // The index is kept in 8 bits, so a draw above 255 is held at 255 instead of wrapping round.
    // An empty set gives 0 without a draw.
    childIndex = n > 0 ? static_cast<std::uint8_t>(std::min(Platform().random->Range(0, n), 255)) : 0;
    if (babyGender) babyGender->SetPicture(childIndex < boys ? boyGender : girlGender);
}

void GameManager::BabySave() {
    const std::string name = TypedName(*this);
    if (OnlySpaces(name)) return RefuseTypedValue(red);
    // The comparison is exact, so names that differ only in case count as different. The list
    // holds the people found at start-up and the babies named since.
    if (std::find(peopleNames.begin(), peopleNames.end(), name) != peopleNames.end()) {
        return Message(NameExists_LN.GetText());
    }
    // One more child would wrap the 8-bit count from 255 to 0, so the limit is tested before
    // BabySaved adds to it.
    if (childCount >= kMostChildren) return Message(TooManyChildren_LN.GetText(), InvalidValue_LN.GetText(), red);
    BabySaved();
}

// Does no checks of its own: BabySave has already refused blank names, clashes and a full family.
void GameManager::BabySaved() {
    const std::string name = TypedName(*this);
    AddChild(*this, name, childIndex);
    if (childNamePanel) childNamePanel->SetActive(false);
    KeyValueStore& store = *Platform().store;
    // The old count is the new child's number, so numbers run from 0 without gaps. The first child
    // is saved under 0 and the count then becomes 1.
    kChildName.Set(store, Number(childCount), name);
    kChildSprite.Set(store, Number(childCount), childIndex);
    childCount = static_cast<std::uint8_t>(childCount + 1);
    kChildCount.Set(store, childCount);
    LifeStory::Reached(*this, MilestoneKind::Child);
    if (child) child->LoadDatas();
    if (startAsChild) startAsChild->SetInteractable(true);
    // The message is rich text and the name was typed by the player, so any markup in it is made
    // plain first.
    Message(BabyBorn_LN.GetText() + "\n" + AsPlainInRich(name), Great_LN.GetText(), green);
    // Without this a second baby in the same session could be given the same name.
    peopleNames.push_back(name);
    if (childNameInput) childNameInput->SetInputText("");
    if (gameServices) gameServices->UnlockAchievement(achievement::kChild);
}

void GameManager::LoadChildrenStep() {
    const KeyValueStore& store = *Platform().store;
    // The clamp has to come before the narrowing: a saved 300 becomes 255, where the cast alone
    // would give 44, and a negative count becomes 0.
    childCount = static_cast<std::uint8_t>(std::clamp(kChildCount.Get(store), 0, kMostChildren));
    const std::string missingName = store.GetString(kPlayerName.name, "") + "Jr";
    for (int i = 0; i < childCount; ++i) {
        const std::int32_t id = kChildSprite.Get(store, Number(i));
        // A child whose name key is absent is still brought back, under the player's name with
        // "Jr" added, so the numbering of the others holds.
        const std::string name = kChildName.IsIn(store, Number(i)) ? kChildName.Get(store, Number(i)) : missingName;
        AddChild(*this, name, id);
    }
    if (startAsChild) startAsChild->SetInteractable(childCount > 0);
}

void GameManager::StartNewLife() {
    KeyValueStore& store = *Platform().store;
    store.DeleteAll();
    // The language is taken from the running platform, not from the store, so it is still known
    // after the wipe and the new life opens in it.
    kSystemLanguage.Set(store, std::string(NameOf(Platform().language)));
    Restart(*this);
}

void GameManager::FillChildrenList() {
    if (childCount == 0 || !childrenList) return;
    std::vector<std::string> names;
    // The names go in by child number, so a position in the dropdown is also the number
    // StartNewLifeAsChild looks up.
    for (int i = 0; i < childCount; ++i) names.push_back(kChildName.Get(*Platform().store, Number(i)));
    childrenList->SetOptions(std::move(names));
}

void GameManager::StartNewLifeAsChild() {
    if (!childrenList || !childrenList->dropdown || childCount == 0) return;
    const int i = childrenList->dropdown->selected;
    // The selection is used as a child's number below, so one outside the saved children ends the
    // action before anything is wiped.
    if (i < 0 || i >= childCount) return;
    KeyValueStore& store = *Platform().store;
    const std::vector<std::string>& options = childrenList->dropdown->options;
    const std::string name = static_cast<std::size_t>(i) < options.size() ? options[static_cast<std::size_t>(i)]
                                                                           : kChildName.Get(store, Number(i));
    const std::int32_t id = kChildSprite.Get(store, Number(i));
    if (avatarManager) avatarManager->FillAvatarsChildren(GrownUpPicture(*this, id));
    const std::string nationality = kNationality.Get(store);
    // Whatever the new life inherits must be read before this line. The name, picture number and
    // nationality were copied from the dropdown or the store above; money, gems, the picture set
    // and the language are still held in memory.
    store.DeleteAll();
    kIsAfrican.Set(store, isAfrican ? 1 : 0);
    kAsChild.Set(store, 1);
    kMoney.Set(store, money);
    kGem.Set(store, gem);
    kPlayerName.Set(store, name);
    // The child's picture number becomes the player's avatar number, the same number
    // GrownUpPicture was given above.
    kSelectedAvatar.Set(store, id);
    kNationality.Set(store, nationality);
    kSystemLanguage.Set(store, std::string(NameOf(Platform().language)));
    Restart(*this);
}

}  // namespace lifelong
