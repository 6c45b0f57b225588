// lifelong-serve's front: one thread that owns every client connection and never waits on one.
// It accepts within the caps of ServerLimits, reads each request's head and body as they come
// (against their deadlines and bounds), hands whole requests to the answer workers and sends
// their answers as the client takes them. A slow, idle or greedy client therefore only holds a
// connection, never a thread, and the caps and deadlines bound how many and for how long.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "server/AnswerWorkers.h"
#include "server/Connection.h"
#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/ServerLimits.h"

namespace lifelong {

class ConnectionLoop {
public:
    using Answer = AnswerWorkers::Answer;
    // The answer to a request refused before it reached the workers (400, 413, 414, 431, ...).
    using Refusal = std::function<HttpResponse(int status)>;

    ConnectionLoop(const ServerLimits& limits, Answer answer, Refusal refusal);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    // Takes a bound, listening socket.
    bool Listen(int listeningFd);
    // Serves until Stop; false when waiting for events broke down.
    bool Run();
    // From any thread, before or during Run.
    void Stop();
    // The cap in all, after the process's limit on open files.
    std::size_t MostConnections() const { return mostConnections_; }

private:
    using Clock = Connection::Clock;
    using Serial = std::uint64_t;
    static constexpr Serial kListening = 0;
    static constexpr Serial kStopping = 1;
    static constexpr Serial kAnswers = 2;

    void AcceptSome(Clock::time_point now);
    void Admit(int fd, const std::string& peer, Clock::time_point now);
    // Closes the connection that matters least so a new one fits; false when none may go.
    bool MakeRoom();
    void OnEvent(Serial serial, std::uint32_t events, Clock::time_point now);
    void ReadRequest(Serial serial, Connection& connection, Clock::time_point now);
    void ParseHead(Serial serial, Connection& connection, Clock::time_point now);
    void TakeBody(Serial serial, Connection& connection, HttpRequest request, Clock::time_point now);
    void ReadBody(Serial serial, Connection& connection, Clock::time_point now);
    void DropLingering(Serial serial, Connection& connection);
    void Dispatch(Serial serial, Connection& connection, HttpRequest request, Clock::time_point now);
    void TakeAnswers(Clock::time_point now);
    void StartAnswer(Serial serial, Connection& connection, const HttpResponse& response, Clock::time_point now);
    void Refuse(Serial serial, Connection& connection, int status, Clock::time_point now);
    void Flush(Serial serial, Connection& connection, Clock::time_point now);
    void FinishAnswer(Serial serial, Connection& connection, Clock::time_point now);
    void Watch(Serial serial, Connection& connection, std::uint32_t events);
    void Close(Serial serial);
    void CloseOverdue(Clock::time_point now);
    void PauseAccepting(Clock::time_point now);
    void CloseAll();
    static int RankForClosing(Connection::State state);

    ServerLimits limits_;
    std::size_t mostConnections_;
    Refusal refusal_;
    AnswerWorkers workers_;
    int epoll_ = -1;
    int stop_ = -1;
    int listening_ = -1;
    std::atomic<bool> stopRequested_ = false;
    std::unordered_map<Serial, Connection> connections_;
    std::unordered_map<std::string, std::size_t> perPeer_;
    Serial nextSerial_ = kAnswers + 1;
    bool acceptPaused_ = false;
    Clock::time_point acceptPausedUntil_{};
};

}  // namespace lifelong
