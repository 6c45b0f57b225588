// A stand-in for the web time service, for tests: on 127.0.0.1, "/" answers the connectivity
// test and "/api/json/est/now" the date it holds, in the public service's JSON shape; control
// paths set that date, a delay before every answer and what kind of answer is given, bad ones
// included, so a test can play every way the real service fails.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

namespace lifelong {

class TimeStandin {
public:
    enum class Answer {
        Good,         // the JSON with the date held
        Empty,        // 200 with no body
        CutShort,     // a length announced, half the body sent, the connection closed
        Gigantic,     // good JSON padded past 64 KB
        NotJson,      // a page of text
        MarkerTwice,  // "currentDateTime" twice, with two different dates
        NotADate,     // "currentDateTime" holding no date
        FarPast,      // year 0001
        FarFuture,    // year 9999
        ServerError,  // HTTP 500
        Hang,         // no answer until the stand-in stops
        Offline,      // "/" and the date both fail (503): the connectivity is down
    };

    static constexpr std::string_view kDatePath = "/api/json/est/now";
    static constexpr std::string_view kSetDatePath = "/standin/date";      // ?value=2027-01-02
    static constexpr std::string_view kSetAnswerPath = "/standin/answer";  // ?kind=good
    static constexpr std::string_view kSetDelayPath = "/standin/delay";    // ?seconds=0.3

    static std::optional<Answer> AnswerNamed(std::string_view name);
    // The body of the date path for a good answer on `date` ("2027-01-01").
    static std::string DateJson(std::string_view date);
    // The whole body the date path sends for `answer` on `date`; nothing for the answers that
    // send no whole body (cut short, a server error, a hang, offline).
    static std::optional<std::string> WholeBody(Answer answer, std::string_view date);

    explicit TimeStandin(std::string date = "2027-01-01");
    ~TimeStandin();
    TimeStandin(const TimeStandin&) = delete;
    TimeStandin& operator=(const TimeStandin&) = delete;

    // Listens on a free loopback port and serves on a thread of its own; the port, or -1.
    int Start();
    // Ends every hanging answer, then the server.
    void Stop();
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void SetDate(std::string date);
    void SetAnswer(Answer answer);
    void SetDelay(double seconds);
    // Requests of the service's own paths (not the control paths) since the start.
    int ServiceRequests() const { return serviceRequests_; }

private:
    void Route();
    void AnswerDate(httplib::Response& response);
    void AnswerControl(const httplib::Request& request, httplib::Response& response);
    // Waits `seconds`, or less when the stand-in stops; false when it stopped.
    bool Pause(double seconds);

    httplib::Server server_;
    std::thread serving_;
    int port_ = -1;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::string date_;
    Answer answer_ = Answer::Good;
    double delaySeconds_ = 0;
    std::atomic<int> serviceRequests_ = 0;
};

}  // namespace lifelong
