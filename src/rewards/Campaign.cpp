// A campaign's window and its own pair of requests to the web time service.
#include "rewards/Campaign.h"

#include "core/Components.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "rewards/WebTime.h"

namespace lifelong {

namespace {

// Decides whether today lies in a campaign's window of days and, for a seasonal campaign, puts up
// its pictures. FirstLoad reads the window and starts a chain of two requests: the first only
// proves there is a connection, the second brings the date, and DateArrived compares it with the
// window. The answers come later, so each callback holds the screen and an object id and looks the
// campaign up again instead of keeping a pointer to it. Until a date has arrived, `_dateNow` stays
// at its minimum.
bool IsWebAddress(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

// The campaign on `screen` whose object has `id`, if the screen still has it.
Campaign* Find(Screen* screen, std::uint32_t id) {
    // Null in two cases: the object has gone, or it no longer carries a campaign. Callers drop the
    // answer in both.
    SceneObject* object = screen->FindById(id);
    return object ? object->GetComponent<Campaign>() : nullptr;
}

// The picture is optional, but an object that is set must be able to show one and must have a
// sprite to show. A sprite without an object is accepted.
std::optional<FieldProblem> ImageProblem(const char* field, const SceneObject* image, const std::string& sprite,
                                         const char* spriteField) {
    if (!image) return std::nullopt;
    if (!image->image) return FieldProblem{field, image->Name() + " has no image"};
    if (sprite.empty()) return FieldProblem{spriteField, "a seasonal picture is needed with " + std::string(field)};
    return std::nullopt;
}

}  // namespace

void Campaign::Register(ComponentRegistry& registry) {
    ComponentType& type = registry.Add(std::string(kTypeName), [] { return std::make_unique<Campaign>(); });
    type.fields = {
        StringField("_name", &Campaign::_name),
        StringField("startDate", &Campaign::startDate),
        StringField("endDate", &Campaign::endDate),
        BoolField("isSeosanal", &Campaign::isSeosanal, false),
        ObjectField("loadingScreenImage", &Campaign::loadingScreenImage, {}, false),
        StringField("loadingSprite", &Campaign::loadingSprite, false),
        ObjectField("backgroundImage", &Campaign::backgroundImage, {}, false),
        StringField("backgroundSprite", &Campaign::backgroundSprite, false),
        StringField("url", &Campaign::url, false),
        StringField("urlDate", &Campaign::urlDate, false),
        FloatField("requestTimeoutSeconds", &Campaign::requestTimeoutSeconds, false),
    };
    // Stops at the first problem, so content with several mistakes reports them one at a time.
    type.check = [](const Component& c) -> std::optional<FieldProblem> {
        const auto& campaign = static_cast<const Campaign&>(c);
        if (!IsWebAddress(campaign.url)) return FieldProblem{"url", "expected a web address starting with http:// or https://"};
        if (!IsWebAddress(campaign.urlDate)) {
            return FieldProblem{"urlDate", "expected a web address starting with http:// or https://"};
        }
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(campaign.requestTimeoutSeconds > 0 && campaign.requestTimeoutSeconds <= 600)) {
            return FieldProblem{"requestTimeoutSeconds", "expected a time-out above 0 and at most 600 seconds"};
        }
        if (auto problem = ImageProblem("loadingScreenImage", campaign.loadingScreenImage, campaign.loadingSprite,
                                        "loadingSprite")) {
            return problem;
        }
        if (auto problem = ImageProblem("backgroundImage", campaign.backgroundImage, campaign.backgroundSprite,
                                        "backgroundSprite")) {
            return problem;
        }
        if (auto clash = KeyClashOf(c)) return FieldProblem{"_name", *clash};
        return std::nullopt;
    };
}

// The images are remembered by id, with 0 for none, because the objects may be gone by the time
// the date arrives.
void Campaign::FirstLoad() {
    if (loadingScreenImage) loadingScreenImageId_ = loadingScreenImage->Id();
    if (backgroundImage) backgroundImageId_ = backgroundImage->Id();
    const auto start = CalendarDate::Parse(startDate);
    const auto end = CalendarDate::Parse(endDate);
    // Both dates must parse before anything is stored; otherwise `hasWindow_` stays false and no
    // request is sent.
    if (!start || !end) return;
    _startDateTime = *start;
    _endDateTime = *end;
    hasWindow_ = true;
    CheckInternet();
}

// Both ends count as active days. With a window from 10 to 20 December, the 20th gives 10 days
// since the start and 0 to the end, so it is active; the 21st gives -1 to the end and is not. A
// window whose end comes before its start is active on no day.
bool Campaign::CampaignIsActive() const {
    if (!hasWindow_) return false;
    if (CalendarDate::DaysBetween(_startDateTime, _dateNow) < 0) return false;
    return CalendarDate::DaysBetween(_dateNow, _endDateTime) >= 0;
}

void Campaign::CheckInternet() {
    const WebTimeAddresses addresses = WebTimeAddressesFor(Platform(), url, urlDate);
    Screen* screen = &GetScreen();
    const std::uint32_t id = Object().Id();
    GetWebBody(Platform(), addresses.url, requestTimeoutSeconds, [screen, id](const std::string& body) {
        Campaign* self = Find(screen, id);
        if (!self) return;
        // An empty body stands for a failed request and ends the chain, leaving the date unknown.
        // Any other body will do, as its text is not read.
        if (body.empty()) {
            self->Platform().log->Error("Not connection");
            return;
        }
        self->Platform().log->Info("Connection success");
        self->CheckDate();
    });
}

void Campaign::CheckDate() {
    const WebTimeAddresses addresses = WebTimeAddressesFor(Platform(), url, urlDate);
    Screen* screen = &GetScreen();
    const std::uint32_t id = Object().Id();
    GetWebBody(Platform(), addresses.urlDate, requestTimeoutSeconds, [screen, id](const std::string& body) {
        if (Campaign* self = Find(screen, id)) self->DateArrived(body);
    });
}

// Text that is not a date leaves `_dateNow` as it was, so a bad answer cannot move the campaign in
// or out of its window.
void Campaign::DateArrived(const std::string& body) {
    sDate = CutServiceDate(body, *Platform().log);
    const auto today = CalendarDate::Parse(sDate);
    if (!today) return;
    _dateNow = *today;
    // The log gives the days since the start and the days to the end; before the start the first
    // number is negative, after the end the second is.
    Platform().log->Error(_name + " " + std::to_string(CalendarDate::DaysBetween(_startDateTime, _dateNow)) +
                          " gün önce başladı." + std::to_string(CalendarDate::DaysBetween(_dateNow, _endDateTime)) +
                          " gün sonra bitiyor");
    // Comes after `_dateNow` is set, so a campaign that is not seasonal still answers
    // CampaignIsActive correctly and merely shows no pictures.
    if (!isSeosanal || !CampaignIsActive()) return;
    ShowPicture(loadingScreenImageId_, loadingSprite);
    ShowPicture(backgroundImageId_, backgroundSprite);
}

// An id of 0 means the content named no image, so the screen is not searched for it.
void Campaign::ShowPicture(std::uint32_t id, const std::string& picture) {
    SceneObject* image = id ? GetScreen().FindById(id) : nullptr;
    if (image && image->image) image->SetPicture(picture);
}

}  // namespace lifelong
