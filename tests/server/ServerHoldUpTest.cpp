// lifelong-serve under the attacks a page server on a public address meets, all on 127.0.0.1
// (attackers from other loopback addresses, as many clients or one): slow-drip clients that
// send a request a byte at a time, idle open connections, and thousands of held ones. Throughout
// each attack a normal client asks for the page on a new connection every 100 ms and must have
// it within 1 s; its latency is printed, with how many of the attackers' connections the server
// was still holding at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "RunningServer.h"
#include "TestSite.h"

namespace lifelong {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kAttackLength = 3000ms;
constexpr auto kBetweenNormalRequests = 100ms;
constexpr auto kDripEvery = 250ms;
constexpr auto kNormalPatience = 1000ms;

enum class Attack {
    SlowDrip,  // a request's head, one byte per connection every 250 ms
    Idle,      // connected, nothing sent
    Held,      // a request line sent, then nothing
};

struct AttackCase {
    std::string name;
    Attack attack;
    int connections;
    int addresses;  // the attackers' loopback addresses, 127.0.1.1 and on
};

void PrintTo(const AttackCase& attack, std::ostream* out) {
    *out << attack.name;
}

// "127.0.1.1", "127.0.1.2", ...: 127.0.0.1 stays the normal client's own.
std::string AttackerAddress(int index, int addresses) {
    const int n = index % addresses;
    return "127.0." + std::to_string(1 + n / 250) + "." + std::to_string(1 + n % 250);
}

std::string Milliseconds(Clock::duration duration) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f ms", std::chrono::duration<double, std::milli>(duration).count());
    return text;
}

class ServerHoldUpTest : public ::testing::TestWithParam<AttackCase> {
protected:
    void SetUp() override {
        // The attackers' sockets and the server's are all this process's files.
        ASSERT_GE(RawClient::RaiseOpenFileLimit(), 4500u) << "this test needs to open about 4,500 files";
        server_ = std::make_unique<RunningServer>(site_.Root());
        ASSERT_TRUE(server_->Bound());
    }

    // Fresh connection, GET /, the whole answer: how long it took, or nothing when it failed.
    std::optional<Clock::duration> NormalRequest() const {
        const Clock::time_point start = Clock::now();
        RawClient client(server_->Port());
        if (!client.Connected() || !client.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")) return std::nullopt;
        const std::optional<RawAnswer> answer = client.Read(std::chrono::duration_cast<std::chrono::milliseconds>(
            kNormalPatience * 5));
        if (!answer || answer->status != 200) return std::nullopt;
        return Clock::now() - start;
    }

    TestSite site_;
    std::unique_ptr<RunningServer> server_;
};

TEST_P(ServerHoldUpTest, ANormalClientIsServedWithinASecondThroughout) {
    const AttackCase& attack = GetParam();
    std::vector<std::unique_ptr<RawClient>> attackers;
    const std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(200, 'a');
    for (int i = 0; i < attack.connections; ++i) {
        attackers.push_back(std::make_unique<RawClient>(server_->Port(), AttackerAddress(i, attack.addresses)));
        if (attack.attack == Attack::Held) attackers.back()->SendSome("GET / HTTP/1.1\r\n");
    }

    std::atomic<bool> attacking = true;
    std::thread drip([&] {
        for (std::size_t next = 0; attacking && attack.attack == Attack::SlowDrip; ++next) {
            for (auto& attacker : attackers) attacker->SendSome(head.substr(next % head.size(), 1));
            std::this_thread::sleep_for(kDripEvery);
        }
    });
    std::vector<Clock::duration> latencies;
    int failed = 0;
    for (const Clock::time_point end = Clock::now() + kAttackLength; Clock::now() < end;) {
        const std::optional<Clock::duration> latency = NormalRequest();
        if (latency) {
            latencies.push_back(*latency);
        } else {
            ++failed;
        }
        std::this_thread::sleep_for(kBetweenNormalRequests);
    }
    attacking = false;
    drip.join();
    const int held = static_cast<int>(std::count_if(attackers.begin(), attackers.end(),
                                                    [](const auto& a) { return a->Connected() && !a->IsClosed(); }));

    ASSERT_FALSE(latencies.empty());
    std::sort(latencies.begin(), latencies.end());
    std::cout << "[hold-up] normal client under " << attack.name << ": " << latencies.size() << " requests, median "
              << Milliseconds(latencies[latencies.size() / 2]) << ", slowest " << Milliseconds(latencies.back())
              << ", failed " << failed << "; the server held " << held << " of the " << attack.connections
              << " attacking connections" << std::endl;
    EXPECT_EQ(failed, 0);
    EXPECT_LT(latencies.back(), kNormalPatience) << attack.name;
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, ServerHoldUpTest,
    ::testing::Values(AttackCase{"20 slow-drip clients", Attack::SlowDrip, 20, 20},
                      AttackCase{"200 slow-drip clients", Attack::SlowDrip, 200, 200},
                      AttackCase{"200 slow-drip clients from one address", Attack::SlowDrip, 200, 1},
                      AttackCase{"200 idle open connections", Attack::Idle, 200, 10},
                      AttackCase{"2,000 held connections", Attack::Held, 2000, 40}),
    [](const ::testing::TestParamInfo<AttackCase>& info) {
        std::string name;
        for (const char c : info.param.name) {
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        }
        return name;
    });

}  // namespace
}  // namespace lifelong
