// The start-up order of `GameManager::LoadDatas`: one phase per step, in the order they run.
#pragma once

namespace lifelong {

// Each row of the table adds one step to a phase at most; the steps of one phase run in the
// order of their rows. Catalogues the game does not have yet already have their place, so
// adding one never reorders the others.
enum class LoadPhase {
    SkinTone,           //  1 the stored skin-tone set
    Profile,            //  2-5 start panel, name, nationality, countries list
    RatingPrompt,       //  6 the rating prompt's schedule
    LoadScreenHint,     //  7
    Vacations,          //  8
    Rewards,            //  9
    Bars,               // 10
    HobbyItems,         // 11
    Foods,              // 12
    Skills,             // 13
    Avatar,             // 14
    Languages,          // 15
    Money,              // 16
    Gems,               // 17
    ExchangeOffers,     // 17, once the gems are read
    Vehicles,           // 18
    Houses,             // 18, after the vehicles
    SelectedVehicleAndHouse,  // 19
    Stocks,             // 20
    Cryptocurrencies,   // 20, after the stocks
    Level,              // 21 level and experience
    BoosterPrice,       // 21, after the level
    Locks,              // 22
    Jobs,               // 23
    Children,           // 24
    People,             // 25
    Pets,               // 26
    Company,            // 27
    Rooms,              // 28
    Notices,            // what the screen before a reload left to say, once all is loaded
};

}  // namespace lifelong
