// The stand-in's answers. Every control path answers "ok" or a 400 saying what was wrong.
#include "standin/TimeStandin.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace lifelong {

namespace {

constexpr double kHangSeconds = 600;
constexpr double kMostDelaySeconds = 60;
constexpr std::size_t kGiganticBytes = 70 * 1024;

struct NamedAnswer {
    std::string_view name;
    TimeStandin::Answer answer;
};

constexpr std::array<NamedAnswer, 12> kAnswerNames{{
    {"good", TimeStandin::Answer::Good},
    {"empty", TimeStandin::Answer::Empty},
    {"cut-short", TimeStandin::Answer::CutShort},
    {"gigantic", TimeStandin::Answer::Gigantic},
    {"not-json", TimeStandin::Answer::NotJson},
    {"marker-twice", TimeStandin::Answer::MarkerTwice},
    {"not-a-date", TimeStandin::Answer::NotADate},
    {"far-past", TimeStandin::Answer::FarPast},
    {"far-future", TimeStandin::Answer::FarFuture},
    {"http-500", TimeStandin::Answer::ServerError},
    {"hang", TimeStandin::Answer::Hang},
    {"offline", TimeStandin::Answer::Offline},
}};

std::string JsonText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void AnswerText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

std::optional<TimeStandin::Answer> TimeStandin::AnswerNamed(std::string_view name) {
    for (const NamedAnswer& named : kAnswerNames) {
        if (named.name == name) return named.answer;
    }
    return std::nullopt;
}

std::string TimeStandin::DateJson(std::string_view date) {
    return "{\"$id\":\"1\",\"currentDateTime\":" + JsonText(std::string(date) + "T00:00-05:00") +
           ",\"utcOffset\":\"-05:00:00\",\"isDayLightSavingsTime\":false,"
           "\"timeZoneName\":\"Eastern Standard Time\",\"serviceResponse\":null}";
}

TimeStandin::TimeStandin(std::string date) : date_(std::move(date)) { Route(); }

TimeStandin::~TimeStandin() { Stop(); }

int TimeStandin::Start() {
    if (port_ > 0) return port_;
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        port_ = -1;
        return -1;
    }
    serving_ = std::thread([this] { server_.listen_after_bind(); });
    return port_;
}

void TimeStandin::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (!serving_.joinable()) return;
    // httplib's stop does nothing before listening has begun.
    while (!server_.is_running()) std::this_thread::yield();
    server_.stop();
    serving_.join();
}

void TimeStandin::SetDate(std::string date) {
    std::lock_guard lock(mutex_);
    date_ = std::move(date);
}

void TimeStandin::SetAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

void TimeStandin::SetDelay(double seconds) {
    std::lock_guard lock(mutex_);
    delaySeconds_ = seconds;
}

bool TimeStandin::Pause(double seconds) {
    std::unique_lock lock(mutex_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    return !stopped_.wait_until(lock, until, [this] { return stopping_; });
}

void TimeStandin::Route() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.path.starts_with("/standin/")) {
            AnswerControl(request, response);
            return;
        }
        ++serviceRequests_;
        double delay = 0;
        Answer answer = Answer::Good;
        {
            std::lock_guard lock(mutex_);
            delay = delaySeconds_;
            answer = answer_;
        }
        if (delay > 0 && !Pause(delay)) return;
        if (answer == Answer::Offline) {
            AnswerText(response, 503, "offline\n");
        } else if (request.path == "/") {
            AnswerText(response, 200, "ok\n");
        } else if (request.path == kDatePath) {
            AnswerDate(response);
        } else {
            AnswerText(response, 404, "not found\n");
        }
    });
}

std::optional<std::string> TimeStandin::WholeBody(Answer answer, std::string_view date) {
    const std::string good = DateJson(date);
    switch (answer) {
    case Answer::Good: return good;
    case Answer::Empty: return "";
    case Answer::Gigantic: {
        std::string padded = good;
        padded.insert(padded.size() - 1, ",\"padding\":\"" + std::string(kGiganticBytes, 'x') + "\"");
        return padded;
    }
    case Answer::NotJson: return "<html><body>The time is now.</body></html>";
    case Answer::MarkerTwice: {
        std::string twice = good;
        twice.insert(twice.size() - 1, ",\"currentDateTime\":\"2099-01-01T00:00-05:00\"");
        return twice;
    }
    case Answer::NotADate: return DateJson("not a date");
    case Answer::FarPast: return DateJson("0001-01-01");
    case Answer::FarFuture: return DateJson("9999-12-31");
    case Answer::CutShort:
    case Answer::ServerError:
    case Answer::Hang:
    case Answer::Offline: break;
    }
    return std::nullopt;
}

void TimeStandin::AnswerDate(httplib::Response& response) {
    std::string date;
    Answer answer = Answer::Good;
    {
        std::lock_guard lock(mutex_);
        date = date_;
        answer = answer_;
    }
    if (auto body = WholeBody(answer, date)) {
        response.set_content(*body, answer == Answer::NotJson ? "text/html" : "application/json");
        return;
    }
    if (answer == Answer::CutShort) {
        const std::string good = DateJson(date);
        response.set_content_provider(good.size(), "application/json",
                                      [good](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          sink.write(good.data(), good.size() / 2);
                                          return false;  // the connection closes short of the length
                                      });
    } else if (answer == Answer::Hang) {
        Pause(kHangSeconds);
        AnswerText(response, 504, "gave up hanging\n");
    } else {
        AnswerText(response, 500, "server error\n");
    }
}

void TimeStandin::AnswerControl(const httplib::Request& request, httplib::Response& response) {
    if (request.path == kSetDatePath && request.has_param("value")) {
        SetDate(request.get_param_value("value"));
    } else if (request.path == kSetAnswerPath && request.has_param("kind")) {
        auto answer = AnswerNamed(request.get_param_value("kind"));
        if (!answer) return AnswerText(response, 400, "unknown answer kind\n");
        SetAnswer(*answer);
    } else if (request.path == kSetDelayPath && request.has_param("seconds")) {
        const std::string text = request.get_param_value("seconds");
        char* end = nullptr;
        const double seconds = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > kMostDelaySeconds) {
            return AnswerText(response, 400, "the delay is a number of seconds from 0 to 60\n");
        }
        SetDelay(seconds);
    } else {
        return AnswerText(response, 400, "unknown control path or missing value\n");
    }
    AnswerText(response, 200, "ok\n");
}

}  // namespace lifelong
