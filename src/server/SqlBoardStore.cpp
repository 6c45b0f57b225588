// The boards' SQL. Order on a board: score, then `tie` (minus the time the score was reached,
// so the first to reach a score stands above the later ones), then the install id; one index
// holds that order, so the top, the neighbours and the lookups are index walks.
#include "server/SqlBoardStore.h"

#include <algorithm>
#include <charconv>

#include "server/BoardCounts.h"

namespace lifelong {

namespace {

// Keeps the boards' entries, rank counts and first posts through leased SQL sessions. Post and
// RemoveInstall run their work as one transaction in TryPost and TryRemove, and start again with a
// new lease when that returns Retry, up to kTries tries in all. Both pass score changes to
// ApplyCounts inside that transaction, so the counts move together with the entries. StandingOf
// and Count read those counts through AboveEachAndTotal, while Top ranks by position alone. A
// failed statement leaves its message in lastError_, which the requests share under errorMutex_.
constexpr int kTries = 4;

// Reads a column's text as a number: "-12" gives -12. Text that is empty, not a number or too
// large for 64 bits leaves the 0 set here.
std::int64_t Whole(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The statement with $1, $2, ... written in the session's own placeholders.
std::string Sql(const SqlSession& session, std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
            // Takes all the digits, so $12 is parameter 12 and not $1 followed by a 2. The index
            // stops on the last digit and the outer loop steps past it.
            int number = 0;
            while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') number = number * 10 + (text[++i] - '0');
            out += session.Placeholder(number);
        } else {
            out += text[i];
        }
    }
    return out;
}

// Expects name, country and score side by side from column `first` on. Rank 0 and own false are
// only placeholders here: the callers fill them in.
std::vector<RankedEntry> EntriesOf(const std::vector<SqlRow>& rows, std::size_t first) {
    std::vector<RankedEntry> entries;
    for (const SqlRow& row : rows) entries.push_back({0, row[first], row[first + 1], Whole(row[first + 2]), false});
    return entries;
}

}  // namespace

// The keys are what the upserts name in ON CONFLICT: (board, install) allows an install one entry
// a board, (board, level, node) one row a count. The order index has the columns of the ORDER BY
// clauses in their order, so a change to one needs the other. The result holds several statements
// split by semicolons, and IF NOT EXISTS lets it run again on a database that has them.
std::string SqlBoardStore::Schema(const std::string& textType, const std::string& tail) {
    return "CREATE TABLE IF NOT EXISTS board_entries (board " + textType + " NOT NULL, install " + textType +
           " NOT NULL, name " + textType + " NOT NULL, country " + textType +
           " NOT NULL, score BIGINT NOT NULL, tie BIGINT NOT NULL, posted_at BIGINT NOT NULL, "
           "PRIMARY KEY (board, install))" + tail + ";"
           "CREATE INDEX IF NOT EXISTS board_entries_order ON board_entries (board, score, tie, install);"
           "CREATE INDEX IF NOT EXISTS board_entries_install ON board_entries (install);"
           "CREATE TABLE IF NOT EXISTS board_counts (board " + textType +
           " NOT NULL, level INTEGER NOT NULL, node BIGINT NOT NULL, n BIGINT NOT NULL, "
           "PRIMARY KEY (board, level, node))" + tail + ";"
           "CREATE TABLE IF NOT EXISTS board_installs (install " + textType +
           " NOT NULL PRIMARY KEY, first_post_at BIGINT NOT NULL)" + tail + ";";
}

std::optional<PostOutcome> SqlBoardStore::Post(const BoardPost& post) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // The lease lives for one pass of the loop, so a retry gives its session back before it
        // takes another.
        SqlSessions::Lease session = sessions_->Take();
        if (!session->Usable()) {
            Remember(*session);
            return std::nullopt;
        }
        PostOutcome outcome;
        switch (TryPost(*session, post, outcome)) {
        case Outcome::Done: return outcome;
        case Outcome::Failed: return std::nullopt;
        case Outcome::Retry: continue;
        }
    }
    return std::nullopt;
}

// Writes the entry, the first post and the counts in one transaction. `outcome` is filled before
// the commit, so it holds only when this returns Done.
SqlBoardStore::Outcome SqlBoardStore::TryPost(SqlSession& session, const BoardPost& post, PostOutcome& outcome) {
    if (!session.Begin()) return Fail(session);
    // Where the database locks rows on read, the score found stays true until the commit, and the
    // count changes worked out from it stay right. A missing row cannot be locked, which is why
    // the insert below must cope with a conflict.
    const std::string select = "SELECT score FROM board_entries WHERE board = $1 AND install = $2" +
                               std::string(session.LockForUpdate());
    const auto found = session.Run(Sql(session, select), {post.board, post.install});
    if (!found) return Fail(session);
    // In the order of $1 to $7. The tie is the time negated: posts at 1000 and 2000 get -1000 and
    // -2000, and the larger -1000 stands higher.
    const std::vector<SqlValue> whole = {post.board, post.install, post.name, post.country,
                                         post.score, -post.postedAtMs, post.postedAtMs};
    std::optional<std::int64_t> before;
    if (found->empty()) {
        // RETURNING 1 gives a row only when the insert took place, so an empty result without an
        // error means the entry already existed.
        const auto inserted = session.Run(
            Sql(session, "INSERT INTO board_entries (board, install, name, country, score, tie, posted_at) "
                         "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (board, install) DO NOTHING RETURNING 1"),
            whole);
        if (!inserted) return Fail(session);
        // Another post of the same install came first: read its entry in a new try.
        if (inserted->empty()) {
            session.Rollback();
            return Outcome::Retry;
        }
        outcome = {post.score, true};
    } else {
        before = Whole((*found)[0][0]);
        // Only a strictly higher score improves: with 50 stored, a post of 50 or 40 gives {50,
        // false} and a post of 60 gives {60, true}.
        outcome = {std::max(*before, post.score), post.score > *before};
        // A post that is no better still renews the name and country, but leaves score, tie and
        // posted_at alone, so the player keeps the place earned by reaching the score earlier.
        const bool ran = outcome.improved
                             ? session.Run(Sql(session, "UPDATE board_entries SET name = $3, country = $4, score = $5, "
                                                        "tie = $6, posted_at = $7 WHERE board = $1 AND install = $2"),
                                           whole).has_value()
                             : session.Run(Sql(session, "UPDATE board_entries SET name = $3, country = $4 "
                                                        "WHERE board = $1 AND install = $2"),
                                           {post.board, post.install, post.name, post.country}).has_value();
        if (!ran) return Fail(session);
    }
    // DO NOTHING keeps the time of the install's first post on any board; later posts leave it as
    // it is.
    if (!session.Run(Sql(session, "INSERT INTO board_installs (install, first_post_at) VALUES ($1, $2) "
                                  "ON CONFLICT (install) DO NOTHING"),
                     {post.install, post.postedAtMs})) {
        return Fail(session);
    }
    // `before` is empty for a new entry, which is then only added to the counts. Without an
    // improvement the stored score is unchanged, so the counts are too.
    if (outcome.improved && !ApplyCounts(session, post.board, before, post.score)) return Fail(session);
    if (!session.Commit()) return Fail(session);
    return Outcome::Done;
}

// Every node of the change in one statement, in the changes' order (so writers lock rows in one
// order): a post holds its counts' rows for one round trip to the database, not one a node.
bool SqlBoardStore::ApplyCounts(SqlSession& session, const std::string& board, std::optional<std::int64_t> before,
                                std::optional<std::int64_t> after) {
    const std::vector<BoardCounts::Change> changes = BoardCounts::ChangesOf(before, after);
    // Without this, the statement would end in VALUES with no rows, which is not valid SQL.
    if (changes.empty()) return true;
    std::string upsert = "INSERT INTO board_counts (board, level, node, n) VALUES ";
    std::vector<SqlValue> params = {board};
    for (const BoardCounts::Change& change : changes) {
        if (params.size() > 1) upsert += ", ";
        // $1 is the board in each row; the first change takes $2 to $4, the second $5 to $7. The
        // numbers come from the size of `params`, so the text must be written before the values
        // are added.
        upsert += "($1, $" + std::to_string(params.size() + 1) + ", $" + std::to_string(params.size() + 2) + ", $" +
                  std::to_string(params.size() + 3) + ")";
        params.insert(params.end(), {std::int64_t{change.level}, change.node, std::int64_t{change.delta}});
    }
    // excluded.n is the change itself, so -1 lowers a stored 8 to 7, and a node without a row
    // starts at the change. PostgreSQL refuses an upsert that meets one row twice, so the changes
    // must name different nodes.
    upsert += " ON CONFLICT (board, level, node) DO UPDATE SET n = board_counts.n + excluded.n";
    return session.Run(Sql(session, upsert), params).has_value();
}

// Builds one SELECT with a column for each score, each a sum of subqueries over the count ranges
// above it. Scores {70, 50} are asked as 70, 50 and 0, and the result is the entries above 70,
// those above 50, and the board's size.
std::optional<std::vector<std::int64_t>> SqlBoardStore::AboveEachAndTotal(SqlSession& session, const std::string& board,
                                                                          const std::vector<std::int64_t>& scores) {
    std::string text = "SELECT ";
    std::vector<SqlValue> params = {board};
    // Every entry is above 0 or at 0.
    std::vector<std::int64_t> asked = scores;
    asked.push_back(0);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        text += i > 0 ? ", " : "";
        for (const BoardCounts::Range& range : BoardCounts::RangesAbove(asked[i])) {
            // Level 0 gets no plus because it opens the sum, so RangesAbove must give level 0
            // first, and once for each score.
            if (range.level > 0) text += " + ";
            const std::string after = "$" + std::to_string(params.size() + 1);
            const std::string last = "$" + std::to_string(params.size() + 2);
            // `after` is left out and `last` is counted: 5 and 7 cover nodes 6 and 7. SUM over no
            // rows is NULL, which would turn the whole sum into NULL, hence the COALESCE.
            text += "(SELECT COALESCE(SUM(n), 0) FROM board_counts WHERE board = $1 AND level = " +
                    std::to_string(range.level) + " AND node > " + after + " AND node <= " + last + ")";
            params.emplace_back(range.after);
            params.emplace_back(range.last);
        }
    }
    // Joins the last column, the one for 0, and adds the entries standing at 0 itself, which makes
    // that column the total.
    text += " + (SELECT COALESCE(SUM(n), 0) FROM board_counts WHERE board = $1 AND level = 0 AND node = 0)";
    const auto rows = session.Run(Sql(session, text), params);
    // The callers index the result by position, so a row of another width counts as a failure.
    if (!rows || rows->empty() || (*rows)[0].size() != asked.size()) return std::nullopt;
    std::vector<std::int64_t> counts;
    for (const std::string& value : (*rows)[0]) counts.push_back(Whole(value));
    return counts;
}

std::optional<std::vector<RankedEntry>> SqlBoardStore::Top(const std::string& board, int limit,
                                                           const std::string& viewer) {
    SqlSessions::Lease session = sessions_->Take();
    const auto rows = session->Usable()
                          ? session->Run(Sql(*session, "SELECT install, name, country, score FROM board_entries "
                                                       "WHERE board = $1 ORDER BY score DESC, tie DESC, install DESC "
                                                       "LIMIT $2"),
                                         {board, std::int64_t{limit}})
                          : std::nullopt;
    if (!rows) {
        Remember(*session);
        return std::nullopt;
    }
    // Column 0 is the install id, which is used below to find the viewer's own entry and is not
    // copied into the entries.
    std::vector<RankedEntry> entries = EntriesOf(*rows, 1);
    // Every entry before the first of a score has a higher one.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Equal scores share a rank and the next lower score skips ahead: 90, 80, 80, 70 become 1,
        // 2, 2, 4. This works because the list starts at the top of the board.
        entries[i].rank = i > 0 && entries[i].score == entries[i - 1].score ? entries[i - 1].rank
                                                                             : static_cast<std::int64_t>(i) + 1;
        entries[i].own = !viewer.empty() && (*rows)[i][0] == viewer;
    }
    return entries;
}

// The outer optional is empty on a database failure, the inner one when the install has no entry
// on this board.
std::optional<std::optional<Standing>> SqlBoardStore::StandingOf(const std::string& board, const std::string& install,
                                                                 int neighbours) {
    SqlSessions::Lease session = sessions_->Take();
    auto fail = [&]() -> std::optional<std::optional<Standing>> {
        Remember(*session);
        return std::nullopt;
    };
    if (!session->Usable()) return fail();
    const auto own = session->Run(
        Sql(*session, "SELECT name, country, score, tie FROM board_entries WHERE board = $1 AND install = $2"),
        {board, install});
    if (!own) return fail();
    if (own->empty()) return std::optional<Standing>();
    Standing standing;
    standing.entry = EntriesOf(*own, 0)[0];
    standing.entry.own = true;
    const std::int64_t tie = Whole((*own)[0][3]);
    const std::vector<SqlValue> place = {board, standing.entry.score, tie, install, std::int64_t{neighbours}};
    // Rows compare by score, then tie, then install, so an equal score reached earlier counts as
    // above. Ascending order makes LIMIT keep the nearest: with 60, 70 and 80 above and two
    // neighbours, it takes 60 and 70.
    const auto above = session->Run(Sql(*session, "SELECT name, country, score FROM board_entries WHERE board = $1 "
                                                  "AND (score, tie, install) > ($2, $3, $4) "
                                                  "ORDER BY score, tie, install LIMIT $5"),
                                    place);
    const auto below = session->Run(Sql(*session, "SELECT name, country, score FROM board_entries WHERE board = $1 "
                                                  "AND (score, tie, install) < ($2, $3, $4) "
                                                  "ORDER BY score DESC, tie DESC, install DESC LIMIT $5"),
                                    place);
    if (!above || !below) return fail();
    standing.above = EntriesOf(*above, 0);
    // Turns nearest first into highest first, 70 then 60. The entries below already come in that
    // order.
    std::reverse(standing.above.begin(), standing.above.end());
    standing.below = EntriesOf(*below, 0);
    // The player's score, then each neighbour's, then the board's size.
    std::vector<std::int64_t> scores = {standing.entry.score};
    // Above first, then below: the ranks are handed out further down by walking the sides in this
    // same order.
    for (const std::vector<RankedEntry>* side : {&standing.above, &standing.below}) {
        for (const RankedEntry& entry : *side) scores.push_back(entry.score);
    }
    const auto counts = AboveEachAndTotal(*session, board, scores);
    if (!counts) return fail();
    // Three entries with higher scores make rank 4. Only scores count here, so ties share a rank
    // as they do in Top.
    standing.entry.rank = (*counts)[0] + 1;
    standing.of = counts->back();
    // Slot 0 was the player's own count, so the neighbours start at 1.
    std::size_t next = 1;
    for (std::vector<RankedEntry>* side : {&standing.above, &standing.below}) {
        for (RankedEntry& entry : *side) entry.rank = (*counts)[next++] + 1;
    }
    return std::optional<Standing>(std::move(standing));
}

std::optional<std::int64_t> SqlBoardStore::Count(const std::string& board) {
    SqlSessions::Lease session = sessions_->Take();
    // With no scores given, only the column for 0 is asked, and that is the board's size.
    const auto counts = session->Usable() ? AboveEachAndTotal(*session, board, {}) : std::nullopt;
    if (!counts) {
        Remember(*session);
        return std::nullopt;
    }
    return counts->back();
}

std::optional<std::optional<std::int64_t>> SqlBoardStore::FirstPostOf(const std::string& install) {
    SqlSessions::Lease session = sessions_->Take();
    const auto rows = session->Usable()
                          ? session->Run(Sql(*session, "SELECT first_post_at FROM board_installs WHERE install = $1"),
                                         {install})
                          : std::nullopt;
    if (!rows) {
        Remember(*session);
        return std::nullopt;
    }
    // An install without a recorded post is a successful answer with an empty inner optional,
    // unlike the failure above.
    if (rows->empty()) return std::optional<std::int64_t>();
    return std::optional<std::int64_t>(Whole((*rows)[0][0]));
}

// Returns how many entries went. An install with none gives 0, which is a success; an empty result
// means the database failed or the tries ran out.
std::optional<std::int64_t> SqlBoardStore::RemoveInstall(const std::string& install) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        SqlSessions::Lease session = sessions_->Take();
        if (!session->Usable()) {
            Remember(*session);
            return std::nullopt;
        }
        std::int64_t removed = 0;
        switch (TryRemove(*session, install, removed)) {
        case Outcome::Done: return removed;
        case Outcome::Failed: return std::nullopt;
        case Outcome::Retry: continue;
        }
    }
    return std::nullopt;
}

SqlBoardStore::Outcome SqlBoardStore::TryRemove(SqlSession& session, const std::string& install, std::int64_t& removed) {
    if (!session.Begin()) return Fail(session);
    // A fixed board order makes two removals touch the boards' counts in the same order, which
    // keeps them from deadlocking on each other.
    const auto entries = session.Run(Sql(session, "SELECT board, score FROM board_entries WHERE install = $1 "
                                                  "ORDER BY board" + std::string(session.LockForUpdate())),
                                     {install});
    if (!entries) return Fail(session);
    for (const SqlRow& entry : *entries) {
        // The scores must be read before the delete, since they say which counts to lower; the
        // empty `after` takes the entry out.
        if (!ApplyCounts(session, entry[0], Whole(entry[1]), std::nullopt)) return Fail(session);
    }
    // The commit is reached only when both deletes ran. With the first post gone too, a later post
    // by this install records a new one.
    if (!session.Run(Sql(session, "DELETE FROM board_entries WHERE install = $1"), {install}) ||
        !session.Run(Sql(session, "DELETE FROM board_installs WHERE install = $1"), {install}) || !session.Commit()) {
        return Fail(session);
    }
    removed = static_cast<std::int64_t>(entries->size());
    return Outcome::Done;
}

SqlBoardStore::Outcome SqlBoardStore::Fail(SqlSession& session) {
    // Both the retry flag and the message are read before the rollback, which runs a statement of
    // its own and may replace them.
    const bool retry = session.LastFailureRetryable();
    Remember(session);
    session.Rollback();
    return retry ? Outcome::Retry : Outcome::Failed;
}

void SqlBoardStore::Remember(const SqlSession& session) {
    // Workers fail on different sessions at the same time, so the text is guarded; the latest
    // failure replaces the one before.
    const std::lock_guard lock(errorMutex_);
    lastError_ = session.LastError();
}

std::string SqlBoardStore::LastError() const {
    const std::lock_guard lock(errorMutex_);
    return lastError_;
}

}  // namespace lifelong
