// Filling the leaderboard rows from a template, updating the achievement rows, and the notice.
#include "rewards/ServicesScreens.h"

#include "core/GameManager.h"
#include "platform/Screen.h"
#include "rewards/Achievement.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

void ServicesScreens::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<ServicesScreens>(); });
    type.single = true;
    using S = ServicesScreens;
    type.fields = {
        ObjectField("leaderboardScreen", &S::leaderboardScreen), ObjectField("richestList", &S::richestList),
        ObjectField("levelList", &S::levelList), ObjectField("rowTemplate", &S::rowTemplate),
        ObjectField("achievementsScreen", &S::achievementsScreen), ObjectField("toast", &S::toast),
        ObjectField("toastText", &S::toastText), FloatField("toastSeconds", &S::toastSeconds, false),
        TextsField("AchievementUnlocked_LN", &S::AchievementUnlocked_LN), TextsField("Locked_LN", &S::Locked_LN),
    };
}

ServicesScreens::~ServicesScreens() {
    if (client_) client_->SetDisplay(nullptr);
}

void ServicesScreens::FirstLoad() {
    client_ = Platform().gameServices;
    if (client_) client_->SetDisplay(this);
}

void ServicesScreens::FillBoard(SceneObject* list, const LeaderboardView& board) {
    if (!list || !rowTemplate) return;
    Screen& screen = GetScreen();
    while (list->ChildCount() > 0) screen.Discard(*list->Child(list->ChildCount() - 1));
    GameManager* manager = screen.First<GameManager>();
    const GameServicesManager* boards = screen.First<GameServicesManager>();
    const bool wealth = boards && board.name == boards->WealthLeaderboard();
    const bool level = boards && board.name == boards->LevelLeaderboard();
    int rank = 1;
    for (const LeaderboardRow& row : board.rows) {
        auto copy = rowTemplate->Clone();
        copy->SetName("Row" + std::to_string(rank));
        copy->SetActive(true);
        // This life's row stands out.
        copy->SetColor(row.current ? Color{255, 209, 102, 255} : Color::White());
        std::string score = std::to_string(row.score);
        if (manager && wealth) score = manager->MoneyFormat(static_cast<float>(row.score));
        if (manager && level) score = manager->Level_LN.GetText() + " " + score;
        const std::string texts[] = {std::to_string(rank), (row.current ? "★ " : "") + row.playerName, score, row.date};
        for (std::size_t i = 0; i < 4; ++i) {
            if (SceneObject* cell = copy->Child(i)) cell->SetText(texts[i]);
        }
        list->AddChild(std::move(copy));
        ++rank;
    }
}

void ServicesScreens::ShowLeaderboardScreen(const std::vector<LeaderboardView>& boards) {
    const GameServicesManager* names = GetScreen().First<GameServicesManager>();
    for (const LeaderboardView& board : boards) {
        if (!names) break;
        if (board.name == names->WealthLeaderboard()) FillBoard(richestList, board);
        if (board.name == names->LevelLeaderboard()) FillBoard(levelList, board);
    }
    if (leaderboardScreen) leaderboardScreen->SetActive(true);
}

void ServicesScreens::ShowAchievementScreen(const std::vector<std::pair<std::string, std::string>>& unlocked) {
    for (Achievement* achievement : GetScreen().All<Achievement>()) {
        std::string date;
        for (const auto& [name, when] : unlocked) {
            if (name == achievement->_name) date = when;
        }
        achievement->Show(date);
    }
    if (achievementsScreen) achievementsScreen->SetActive(true);
}

void ServicesScreens::AchievementUnlocked(const std::string& achievement) {
    std::string title = achievement;
    for (Achievement* entry : GetScreen().All<Achievement>()) {
        if (entry->_name == achievement) title = entry->Title();
    }
    if (toastText) toastText->SetText(AchievementUnlocked_LN.GetText() + " " + title);
    if (!toast) return;
    toast->SetActive(true);
    Scheduler& scheduler = *Platform().scheduler;
    if (toastTimer_) scheduler.Cancel(toastTimer_);
    SceneObject* shown = toast;
    toastTimer_ = scheduler.CallOnce(toastSeconds, [this, shown] {
        toastTimer_ = 0;
        shown->SetActive(false);
    });
}

}  // namespace lifelong
