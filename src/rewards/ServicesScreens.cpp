// Filling the leaderboard rows from a template, updating the achievement rows, and the notice.
#include "rewards/ServicesScreens.h"

#include "core/GameManager.h"
#include "platform/RichText.h"
#include "platform/Screen.h"
#include "rewards/Achievement.h"
#include "rewards/GameServicesManager.h"

namespace lifelong {

// Draws what the game-services client reports: leaderboards, achievements and a short notice.
// FirstLoad makes this object the client's display, and the client then calls the Show methods and
// AchievementUnlocked. Both kinds of board are turned into RowTexts and drawn by FillRows, while
// ListOf and ScoreText compare the board's name with those of GameServicesManager to pick the list
// and the score format. ShowLeaderboardScreen keeps a copy of the phone's boards, which
// ShowWorldBoards draws when the world boards cannot be shown.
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
        ObjectField("worldReason", &S::worldReason), ObjectField("worldRichestList", &S::worldRichestList),
        ObjectField("worldLevelList", &S::worldLevelList), ObjectField("worldRichestYou", &S::worldRichestYou),
        ObjectField("worldLevelYou", &S::worldLevelYou), TextsField("WorldOff_LN", &S::WorldOff_LN),
        TextsField("WorldOffline_LN", &S::WorldOffline_LN), TextsField("YouAreRank_LN", &S::YouAreRank_LN),
        TextsField("NotOnWorldBoard_LN", &S::NotOnWorldBoard_LN),
    };
}

ServicesScreens::~ServicesScreens() {
    // The client holds a plain pointer to this object, so it is cleared before the object goes.
    if (client_) client_->SetDisplay(nullptr);
}

void ServicesScreens::FirstLoad() {
    client_ = Platform().gameServices;
    if (client_) client_->SetDisplay(this);
}

void ServicesScreens::FillBoard(SceneObject* list, const LeaderboardView& board) {
    std::vector<RowTexts> rows;
    for (const LeaderboardRow& row : board.rows) {
        // The rank is the row's place in the list: the size before the push is 0 for the first
        // row, which gives rank 1. The board's rows must therefore arrive already in order.
        rows.push_back({static_cast<std::int64_t>(rows.size()) + 1, row.playerName, row.score, row.date, row.current});
    }
    FillRows(list, board.name, rows);
}

// Formats wealth as money and puts the level word before a level. Any other board, or a screen
// without either manager, gets the bare number.
std::string ServicesScreens::ScoreText(const std::string& board, std::int64_t score) const {
    const GameManager* manager = GetScreen().First<GameManager>();
    const GameServicesManager* boards = GetScreen().First<GameServicesManager>();
    if (manager && boards && board == boards->WealthLeaderboard()) return manager->MoneyFormat(static_cast<float>(score));
    if (manager && boards && board == boards->LevelLeaderboard()) return manager->Level_LN.GetText() + " " + std::to_string(score);
    return std::to_string(score);
}

// Every text is set as plain text: a name is the player's own, never markup.
void ServicesScreens::FillRows(SceneObject* list, const std::string& board, const std::vector<RowTexts>& rows) {
    // Without a list or a template the old rows stay as they are. ListOf returns null for an
    // unknown board, so callers pass its result straight in.
    if (!list || !rowTemplate) return;
    Screen& screen = GetScreen();
    while (list->ChildCount() > 0) screen.Discard(*list->Child(list->ChildCount() - 1));
    for (const RowTexts& row : rows) {
        auto copy = rowTemplate->Clone();
        // The copy is not in the list yet, so the count plus one names the rows Row1, Row2 and so
        // on.
        copy->SetName("Row" + std::to_string(list->ChildCount() + 1));
        copy->SetActive(true);
        // The player's own row stands out.
        copy->SetColor(row.marked ? Color{255, 209, 102, 255} : Color::White());
        // The order here is the order of the template's children: rank, name, score, then date or
        // country. A template with fewer children just shows fewer columns.
        const std::string texts[] = {std::to_string(row.rank), (row.marked ? "★ " : "") + row.name,
                                     ScoreText(board, row.score), row.last};
        for (std::size_t i = 0; i < 4; ++i) {
            if (SceneObject* cell = copy->Child(i)) cell->SetText(texts[i]);
        }
        list->AddChild(std::move(copy));
    }
}

// Picks one of the two objects by the board's name. It serves the lists as well as the lines with
// the player's own rank, and gives null for any other board.
SceneObject* ServicesScreens::ListOf(const std::string& board, SceneObject* richest, SceneObject* level) const {
    const GameServicesManager* names = GetScreen().First<GameServicesManager>();
    if (!names) return nullptr;
    if (board == names->WealthLeaderboard()) return richest;
    if (board == names->LevelLeaderboard()) return level;
    return nullptr;
}

void ServicesScreens::ShowWorldBoards(const WorldBoardsView& world) {
    const bool shown = world.status == WorldBoardsView::Status::Shown;
    if (worldReason) {
        worldReason->SetActive(!shown);
        // Every status but Off gets the offline text, even Shown, where the object has just been
        // made inactive.
        worldReason->SetText(world.status == WorldBoardsView::Status::Off ? WorldOff_LN.GetText()
                                                                          : WorldOffline_LN.GetText());
    }
    for (SceneObject* you : {worldRichestYou, worldLevelYou}) {
        if (you) you->SetActive(shown);
    }
    if (!shown) {
        // The copy is empty until ShowLeaderboardScreen has run; the loop then does nothing and
        // the world lists keep their rows.
        for (const LeaderboardView& board : phoneBoards_) FillBoard(ListOf(board.name, worldRichestList, worldLevelList), board);
        return;
    }
    for (const WorldBoardView& board : world.boards) {
        std::vector<RowTexts> rows;
        // The rank comes from the board and not from the place in the list, unlike in FillBoard.
        for (const WorldBoardRow& row : board.rows) rows.push_back({row.rank, row.playerName, row.score, row.country, row.own});
        FillRows(ListOf(board.name, worldRichestList, worldLevelList), board.name, rows);
        if (SceneObject* you = ListOf(board.name, worldRichestYou, worldLevelYou)) {
            std::string text = NotOnWorldBoard_LN.GetText();
            // A rank of 0 or less means the player has no place, and the text set above stays.
            if (board.ownRank > 0) {
                text = YouAreRank_LN.GetText();
                // Each mark is replaced once, wherever it stands, so a translation may reorder the
                // marks or leave one out. With rank 7 of 120, "{rank} / {of}" becomes "7 / 120".
                for (const auto& [mark, value] : {std::pair{std::string("{rank}"), std::to_string(board.ownRank)},
                                                  std::pair{std::string("{of}"), std::to_string(board.of)},
                                                  std::pair{std::string("{score}"), ScoreText(board.name, board.ownScore)}}) {
                    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
                }
            }
            you->SetText(text);
        }
    }
}

void ServicesScreens::ShowLeaderboardScreen(const std::vector<LeaderboardView>& boards) {
    // Kept even when no list can be filled below, since ShowWorldBoards may need it later.
    phoneBoards_ = boards;
    const GameServicesManager* names = GetScreen().First<GameServicesManager>();
    for (const LeaderboardView& board : boards) {
        // Without the manager the board names are unknown: no list is filled, but the screen still
        // opens.
        if (!names) break;
        if (board.name == names->WealthLeaderboard()) FillBoard(richestList, board);
        if (board.name == names->LevelLeaderboard()) FillBoard(levelList, board);
    }
    if (leaderboardScreen) leaderboardScreen->SetActive(true);
}

void ServicesScreens::ShowAchievementScreen(const std::vector<std::pair<std::string, std::string>>& unlocked) {
    for (Achievement* achievement : GetScreen().All<Achievement>()) {
        // Stays empty for an achievement that is not in the unlocked list, and Show is called with
        // it all the same, so every entry is refreshed.
        std::string date;
        for (const auto& [name, when] : unlocked) {
            if (name == achievement->_name) date = when;
        }
        achievement->Show(date);
    }
    if (achievementsScreen) achievementsScreen->SetActive(true);
}

void ServicesScreens::AchievementUnlocked(const std::string& achievement) {
    // The name as given is the title when no Achievement on the screen matches it.
    std::string title = achievement;
    for (Achievement* entry : GetScreen().All<Achievement>()) {
        if (entry->_name == achievement) title = entry->Title();
    }
    if (toastText) toastText->SetText(AchievementUnlocked_LN.GetText() + " " + title);
    if (!toast) return;
    toast->SetActive(true);
    Scheduler& scheduler = *Platform().scheduler;
    // Otherwise the earlier notice's timer would hide this one too soon: with 3 seconds each and a
    // second notice after 2, it would vanish after 1.
    if (toastTimer_) scheduler.Cancel(toastTimer_);
    SceneObject* shown = toast;
    toastTimer_ = scheduler.CallOnce(toastSeconds, [this, shown] {
        // Zero means no timer is waiting, so the next notice does not cancel one that has already
        // fired.
        toastTimer_ = 0;
        shown->SetActive(false);
    });
}

}  // namespace lifelong
