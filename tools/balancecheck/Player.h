// A simulated player of one style living a month on a phone: it plays in stretches of about ten
// minutes, a press every few seconds, with breaks of one to eight hours (the nights longer), and
// presses only what a player sees, through the game's own refusals. Every style eats, sleeps,
// works, learns and buys; each collects every bonus it sees and watches the videos that help it.
//   careful: jobs, skills, possessions, trips and hobbies, the company
//   gambler: dice, the markets and social media beside its work
//   family:  love, marriage, children and pets beside its work
#pragma once

#include <cstdint>
#include <string>

#include "balancecheck/LifeReport.h"

namespace lifelong::balance {

enum class Style { Careful, Gambler, Family };

std::string StyleName(Style style);

struct LifeOptions {
    Style style = Style::Careful;
    std::uint64_t seed = 1;
    int days = 30;
};

// Plays a month (or `days` days) of a new life on the content of `contentDir`.
LifeReport PlayLife(const std::string& contentDir, const LifeOptions& options);

}  // namespace lifelong::balance
