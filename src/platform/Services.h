// The platform services the game reaches through its screen: store, clock, audio, random
// numbers, number culture, log, text resources, the device language, the language the game
// speaks now, opening addresses, the requests the host answers later and rewarded videos. Hosts
// build them as StandardServices, so none is missing.
#pragma once

#include <functional>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/GameServices.h"
#include "platform/KeyValueStore.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/NumberCulture.h"
#include "platform/OutsideRequests.h"
#include "platform/Random.h"
#include "platform/RewardedVideos.h"
#include "platform/Scheduler.h"
#include "platform/TextResources.h"
#include "platform/WebRequests.h"

namespace lifelong {

struct Services {
    KeyValueStore* store = nullptr;
    // The game services' own records, apart from the saved game (a life's backup carries both).
    KeyValueStore* records = nullptr;
    Scheduler* scheduler = nullptr;
    AudioOutput* audio = nullptr;
    Random* random = nullptr;
    Log* log = nullptr;
    const TextResources* texts = nullptr;
    NumberCulture culture;
    std::string systemLanguage = "English";  // the device's language, in English ("Turkish")
    // The UI language: the language manager sets it from the store when it loads and when a
    // language button is pressed; every text of the game answers in it.
    Language language = kLayoutLanguage;
    std::function<void(const std::string& url)> openUrl;
    GameServices* gameServices = nullptr;
    std::function<std::string()> today;  // the device's date, "YYYY-MM-DD"
    OutsideRequests* requests = nullptr;
    RewardedVideos* rewardedVideos = nullptr;
    WebRequests* web = nullptr;
    // Where the web time service is asked, instead of the addresses the content gives: a base
    // address ("http://127.0.0.1:8123") whose "/" is the connectivity test and whose
    // "/api/json/est/now" is the date. Empty: the content's own addresses.
    std::string timeService;
    // The world boards' service, a base address whose "/api/boards/" the game posts to and
    // reads ("http://127.0.0.1:8080"); empty: there is none, and the world tab says so.
    std::string boardsService;
    // The game's own page, which the rating prompt opens, instead of the content's address
    // (the page sets where it was served from). Empty: the content's.
    std::string gamePage;
    // Said once by the next screen when it has loaded, then cleared: the host keeps its services
    // across a reload, so a restored life can say it came back.
    std::string messageAfterReload;
};

}  // namespace lifelong
