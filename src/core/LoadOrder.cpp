// Orders the rows' load steps: the steps without an anchor by stage and row, each followed at
// once by the steps anchored to it, depth first. Of several steps behind one, the later row's
// comes first, as if each row had slotted its steps in right behind their anchor in turn.
#include "core/LoadOrder.h"

#include <algorithm>
#include <map>
#include <set>

namespace lifelong {

namespace {

struct Candidate {
    const LoadStep* step;
    std::string_view row;
    std::size_t rowIndex;
    std::size_t stepIndex;
};

}  // namespace

LoadOrderResult OrderLoadSteps(const std::vector<Subsystem>& rows) {
    LoadOrderResult result;
    std::vector<Candidate> free;
    std::map<std::string_view, std::vector<Candidate>> anchored;
    std::set<std::string_view> names;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t s = 0; s < rows[r].loadSteps.size(); ++s) {
            const LoadStep& step = rows[r].loadSteps[s];
            if (!names.insert(step.name).second) {
                result.problems.push_back("two load steps are named \"" + std::string(step.name) + "\" (the second in " +
                                          std::string(rows[r].name) + ")");
            }
            const Candidate candidate{&step, rows[r].name, r, s};
            if (step.after.empty()) free.push_back(candidate);
            else anchored[step.after].push_back(candidate);
        }
    }
    std::stable_sort(free.begin(), free.end(),
                     [](const Candidate& a, const Candidate& b) { return a.step->stage < b.step->stage; });
    for (auto& [anchor, followers] : anchored) {
        std::stable_sort(followers.begin(), followers.end(),
                         [](const Candidate& a, const Candidate& b) { return a.rowIndex > b.rowIndex; });
    }

    std::set<const LoadStep*> placed;
    std::function<void(const Candidate&)> place = [&](const Candidate& candidate) {
        if (!placed.insert(candidate.step).second) return;
        result.steps.push_back({candidate.step->name, candidate.row, candidate.step->run});
        auto followers = anchored.find(candidate.step->name);
        if (followers == anchored.end()) return;
        for (const Candidate& follower : followers->second) place(follower);
    };
    for (const Candidate& candidate : free) place(candidate);

    // What no anchor placed still runs, in the order of the rows.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t s = 0; s < rows[r].loadSteps.size(); ++s) {
            const LoadStep& step = rows[r].loadSteps[s];
            if (placed.count(&step)) continue;
            result.problems.push_back("load step \"" + std::string(step.name) + "\" of " + std::string(rows[r].name) +
                                      " runs after \"" + std::string(step.after) +
                                      "\", which never runs first (no such step, or a circle of afters)");
            place({&step, rows[r].name, r, s});
        }
    }
    return result;
}

}  // namespace lifelong
