// A campaign: a window of days set in content, active while the web time service's date lies in
// it. A seasonal campaign shows its own loading-screen and background pictures while active; a
// promo code pays only while the campaign of its name is active.
#pragma once

#include <cstdint>
#include <string>

#include "platform/CalendarDate.h"
#include "platform/ComponentType.h"

namespace lifelong {

class Campaign : public Component {
public:
    static constexpr std::string_view kTypeName = "Campaign";
    std::string_view TypeName() const override { return kTypeName; }
    std::string ContentName() const override { return _name; }
    static void Register(ComponentRegistry& registry);

    // Reads its window and asks the web time service; a window that is not two dates keeps the
    // campaign inactive and asks nothing.
    void FirstLoad() override;

    bool CampaignIsActive() const;
    void CheckInternet();
    void CheckDate();

    std::string url = "https://example.com/";
    std::string urlDate = "http://worldclockapi.com/api/json/est/now";
    double requestTimeoutSeconds = 10;
    std::string sDate;
    CalendarDate _dateNow = CalendarDate::Min();
    CalendarDate _startDateTime = CalendarDate::Min();
    CalendarDate _endDateTime = CalendarDate::Min();
    std::string _name;
    std::string startDate;
    std::string endDate;
    bool isSeosanal = false;
    // The gems its name pays when typed as a promo code while it runs; 0 for a campaign that is
    // no code.
    std::int32_t promoGems = 0;
    SceneObject* loadingScreenImage = nullptr;
    std::string loadingSprite;
    SceneObject* backgroundImage = nullptr;
    std::string backgroundSprite;

private:
    void DateArrived(const std::string& body);
    // Shows `picture` on the object with `id`, if it is still on the screen (the loading screen
    // goes once the game has loaded, maybe before the answer comes).
    void ShowPicture(std::uint32_t id, const std::string& picture);

    bool hasWindow_ = false;
    std::uint32_t loadingScreenImageId_ = 0;
    std::uint32_t backgroundImageId_ = 0;
};

}  // namespace lifelong
