// Several orbolith-ranking processes on one PostgreSQL database, and the faults they must ride
// out: the database restarting under load, and one of the processes being killed.

#include "RankingClient.h"
#include "RankingTestSupport.h"
#include "TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

namespace orbolith::ranking::testing {
namespace {

using ::testing::HasSubstr;

// Client threads sending fresh codes to the given servers in turn until stopped, keeping the
// codes that were answered 200/201 and the statuses seen.
class SubmissionStream {
public:
    // The list of ports must not be empty, since each turn picks one by a remainder of its size.
    // The threads start sending before the constructor returns.
    SubmissionStream(std::vector<int> ports, int clients, int firstScore)
        : ports_(std::move(ports)), next_(firstScore) {
        for (int c = 0; c < clients; ++c) {
            threads_.emplace_back([this, c] { send(c); });
        }
    }
    // A test can return early from a failed ASSERT, and destroying a thread that was not joined
    // would end the whole program. Joining here also keeps the members alive until the last client
    // is done with them.
    ~SubmissionStream() { stop(); }
    // The threads hold a pointer to this object, so it must not be copied.
    SubmissionStream(const SubmissionStream&) = delete;
    SubmissionStream& operator=(const SubmissionStream&) = delete;

    // Each client finishes the request it has begun and records the answer, so the lists are final
    // once this returns. A second call, such as the destructor's, finds nothing left to join.
    void stop() {
        running_ = false;
        for (auto& t : threads_) {
            if (t.joinable()) {
                t.join();
            }
        }
    }

    // Waits until `count` more submissions have been answered as stored; false after 20 s.
    bool waitForAnswers(std::size_t count) {
        // The target counts from now: with 300 codes already answered, a count of 200 waits for
        // 500.
        const std::size_t target = answered().size() + count;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (answered().size() >= target) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::vector<std::string> answered() const {
        const std::lock_guard lock(mutex_);
        return answered_;
    }

    std::size_t count(int status) const {
        const std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count(statuses_.begin(), statuses_.end(), status));
    }

    // A client that has already picked this port may still send one request to it. At least one
    // other port must remain, or the remainder in send would divide by zero.
    void dropPort(int port) {
        const std::lock_guard lock(mutex_);
        std::erase(ports_, port);
    }

private:
    void send(int client) {
        // Starting at the client's own number spreads the clients over the servers: with two
        // ports, client 0 begins with the first and client 1 with the second.
        for (std::size_t turn = static_cast<std::size_t>(client); running_; ++turn) {
            std::string code;
            int port = 0;
            {
                // The lock covers only the choice of code and port. Holding it during the request
                // would let just one client send at a time.
                const std::lock_guard lock(mutex_);
                // next_ goes up by one under the lock, so no two requests of a stream carry the
                // same score. The level runs from 1 to 30 and the pieces from 0 to 39.
                code = codeFor(next_++, 1 + turn % 30, static_cast<int>(turn % 40));
                port = ports_[turn % ports_.size()];
            }
            const RawReply reply =
                httpPost(port, "/api/v1/codes", "application/json", codeJson(code, "load"));
            const std::lock_guard lock(mutex_);
            statuses_.push_back(reply.status);
            // Only codes with a positive answer are kept, because only those were promised to be
            // stored.
            if (reply.status == 200 || reply.status == 201) {
                answered_.push_back(code);
            } else if (reply.status != 503 && reply.status != 0) {
                ADD_FAILURE() << "status " << reply.status << ": " << reply.body;
            }
            // The pause keeps clients from flooding a server that is down or refusing.
            if (reply.status != 201) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }

    // Guards the ports, the next score, the answered codes and the statuses. It is mutable so that
    // the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<int> ports_;
    int next_;
    std::vector<std::string> answered_;
    std::vector<int> statuses_;
    // Atomic because the clients read it in their loop condition without holding the mutex.
    std::atomic<bool> running_{true};
    std::vector<std::thread> threads_;
};

TEST(SeveralProcesses, AgreeOnEveryCodeAndShowEveryCommittedEntry) {
    const TestDatabase db(StoreKind::Postgres);
    // A limit of 0 means none; all submissions come from the same machine and would soon run into
    // a limit per address.
    ServerProcess one(db.address(), {"--submissions-per-minute", "0"});
    ServerProcess two(db.address(), {"--submissions-per-minute", "0"});
    ASSERT_GT(one.port(), 0);
    ASSERT_GT(two.port(), 0);
    constexpr int Codes = 40;
    for (int i = 0; i < Codes; ++i) {
        const std::string code = codeFor(5000 + i * 7, 1 + i % 20, i % 9);
        RawReply fromOne;
        // One request runs in a thread while the other is sent from here, so both servers get the
        // same code at nearly the same time.
        std::thread first([&] {
            fromOne =
                httpPost(one.port(), "/api/v1/codes", "application/json", codeJson(code, "one"));
        });
        const RawReply fromTwo =
            httpPost(two.port(), "/api/v1/codes", "application/json", codeJson(code, "two"));
        // The join must come before fromOne is read, since the thread writes to it.
        first.join();
        EXPECT_EQ(fromOne.status + fromTwo.status, 401) << "one 201 and one 200 for code " << i;
        EXPECT_EQ(idIn(fromOne.body), idIn(fromTwo.body)) << i;
        // Whichever server answered 201 stored its own name, and the other one must report that
        // name and not the one it was sent.
        const std::string name = fromOne.status == 201 ? "\"name\":\"one\"" : "\"name\":\"two\"";
        EXPECT_THAT(fromOne.body, HasSubstr(name));
        EXPECT_THAT(fromTwo.body, HasSubstr(name));
        // Each process at once shows every entry committed so far, whichever process wrote it.
        for (const int port : {one.port(), two.port()}) {
            const std::string leaders = httpGet(port, "/api/v1/leaders?limit=100").body;
            // Each entry in the list is one flat object, so the opening braces count the entries.
            // With 40 codes the limit of 100 is never reached.
            EXPECT_EQ(std::count(leaders.begin(), leaders.end(), '{'), i + 1) << "port " << port;
        }
    }
    EXPECT_EQ(db.query("SELECT count(*) FROM entries"), std::vector<std::string>{"40"});
    const std::string pageOne = httpGet(one.port(), "/?page=1").body;
    EXPECT_EQ(pageOne, httpGet(two.port(), "/?page=1").body);
}

TEST(SeveralProcesses, KillingOneLosesNothingItAnswered) {
    const TestDatabase db(StoreKind::Postgres);
    ServerProcess one(db.address(), {"--submissions-per-minute", "0"});
    ServerProcess two(db.address(), {"--submissions-per-minute", "0"});
    SubmissionStream stream({one.port(), two.port()}, 8, 100);
    ASSERT_TRUE(stream.waitForAnswers(300));
    // 137, that is 128 plus the signal number 9, the way a shell reports a process ended by a
    // signal.
    EXPECT_EQ(one.stop(SIGKILL), 128 + SIGKILL);
    stream.dropPort(one.port());
    ASSERT_TRUE(stream.waitForAnswers(200)) << "the other process stopped answering";
    // The clients must be finished before the codes are compared and the entries counted, or new
    // ones would arrive in between.
    stream.stop();
    const auto answered = stream.answered();
    EXPECT_EQ(db.missingCodes(answered), 0U) << "of " << answered.size() << " answered";
    // The total may be higher than the number of answered codes, as an entry can be committed just
    // before the kill without its answer getting out.
    const std::string total = db.query("SELECT count(*) FROM entries").front();
    // An offset of one less than the total leaves exactly the last entry, however high the limit:
    // with 540 entries the offset is 539.
    const std::string leaders =
        httpGet(two.port(),
                "/api/v1/leaders?offset=" + std::to_string(std::stoi(total) - 1) + "&limit=100")
            .body;
    EXPECT_EQ(std::count(leaders.begin(), leaders.end(), '{'), 1) << "the last entry is shown";
}

TEST(DatabaseFaults, ARestartUnderLoadAnswers503ThenRecoversLosingNothingAnswered) {
    // The cluster is declared first, so it is destroyed last, after the clients, the server and
    // the database that depend on it.
    PostgresCluster cluster;
    const TestDatabase db(StoreKind::Postgres, &cluster);
    ServerProcess server(db.address(), {"--submissions-per-minute", "0"});
    SubmissionStream stream({server.port()}, 6, 1000);
    ASSERT_TRUE(stream.waitForAnswers(200));

    cluster.down();
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 503);
    // The score of 77 lies below the stream's first score of 1000, so this code is not one of the
    // stream's.
    EXPECT_EQ(httpPost(server.port(), "/api/v1/codes", "application/json",
                       codeJson(codeFor(77, 1, 1), "gone"))
                  .status,
              503);
    EXPECT_EQ(httpGet(server.port(), "/").status, 503);
    // The outage lasts a little longer so that the clients, which pause only 20 ms after a
    // failure, run into it as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cluster.up();

    int health = 0;
    // Up to 100 tries, 100 ms apart, which is the 10 s named in the message.
    for (int i = 0; i < 100 && health != 200; ++i) {
        health = httpGet(server.port(), "/healthz").status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(health, 200) << "no reconnection within 10 s";
    // The count starts after the recovery, so these are new submissions and not those answered
    // before the outage.
    ASSERT_TRUE(stream.waitForAnswers(200)) << "submissions did not resume";
    stream.stop();
    EXPECT_GT(stream.count(503), 0U) << "the outage was never seen";
    const auto answered = stream.answered();
    EXPECT_EQ(db.missingCodes(answered), 0U) << "of " << answered.size() << " answered";
    EXPECT_EQ(server.stop(SIGTERM), 0) << server.errorOutput();
}

TEST(DatabaseFaults, WaitsForADatabaseThatIsNotUpYetWhenAsked) {
    PostgresCluster cluster;
    const TestDatabase db(StoreKind::Postgres, &cluster);
    // The test database is set up while the cluster still runs, and only then is the cluster
    // stopped. Its address stays valid for both starts below.
    cluster.down();
    std::string output;
    // Without --wait the program gives up with status 1, which is the contrast to the second
    // start.
    EXPECT_EQ(runServerProgram({"--listen", "127.0.0.1:0", "--database", db.address()}, &output),
              1);
    EXPECT_THAT(output, HasSubstr("cannot reach the ranking database"));

    // The server starts here (a child dies with the thread that made it); the database comes up
    // from another thread meanwhile.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        cluster.up();
    });
    ServerProcess server(db.address(), {"--wait"});
    // Joined before the next ASSERT, which returns from the test when it fails and would then
    // destroy a thread that is still joinable, ending the program.
    later.join();
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(httpGet(server.port(), "/healthz").status, 200);
    // This message shows that the server really met the stopped database and did not just start
    // after it was up.
    EXPECT_THAT(server.errorOutput(), HasSubstr("waiting for it"));
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

} // namespace
} // namespace orbolith::ranking::testing
