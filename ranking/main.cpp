// orbolith-ranking: receives validation codes over HTTP, keeps the ones the game made, and shows
// the all-time leaders. See "Running the all-time ranking" in the README.

#include "ranking/GroupCommitter.h"
#include "ranking/HttpServer.h"
#include "ranking/RankingService.h"
#include "ranking/RankingStore.h"
#include "ranking/ServerOptions.h"
#include "version/Version.h"

#include <csignal>
#include <iostream>
#include <pthread.h>

namespace {

using namespace orbolith::ranking;

// Blocks the stop signals in every thread (the ones started later inherit the mask), so that
// only the main thread's sigwait receives them.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return signals;
}

// Opens the store; with --wait, an unreachable database is tried again every second until it
// answers or a stop signal comes. Returns null (having said why) when the program must end.
std::unique_ptr<RankingStore> openStore(const ServerOptions& options, const sigset_t& stopSignals,
                                        StoreOpening opening) {
    bool saidWaiting = false;
    for (;;) {
        try {
            return openRankingStore(options.database, opening, options.timeouts);
        } catch (const StoreError& e) {
            if (!options.waitForDatabase || e.kind() != StoreError::Kind::Unavailable) {
                std::cerr << "orbolith-ranking: " << e.what() << '\n';
                return nullptr;
            }
            if (!saidWaiting) {
                std::cerr << "orbolith-ranking: " << e.what() << "; waiting for it\n";
                saidWaiting = true;
            }
        }
        const timespec pause{1, 0};
        if (sigtimedwait(&stopSignals, nullptr, &pause) > 0) {
            std::cerr << "orbolith-ranking: stopped while waiting for the database\n";
            return nullptr;
        }
    }
}

int run(const ServerOptions& options) {
    const sigset_t stopSignals = blockStopSignals();
    std::unique_ptr<RankingStore> store =
        openStore(options, stopSignals, StoreOpening::CreateIfMissing);
    if (!store) {
        return 1;
    }
    GroupCommitter committer(*store);
    const WallClock clock = options.clockStart
                                ? clockStartingAt(std::chrono::system_clock::time_point(
                                      std::chrono::seconds(*options.clockStart)))
                                : systemClock();
    RankingService service(*store, committer, {options.title, options.submissionsPerMinute, clock});
    std::unique_ptr<HttpServer> server;
    try {
        server = std::make_unique<HttpServer>(service, options.listen, options.limits);
    } catch (const std::exception& e) {
        std::cerr << "orbolith-ranking: " << e.what() << '\n';
        return 1;
    }
    std::cout << "listening on " << server->url() << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cerr << "orbolith-ranking: " << (signal == SIGINT ? "SIGINT" : "SIGTERM")
              << ", stopping\n";
    server->stop(std::chrono::seconds(4));
    committer.stop();
    const auto counts = committer.counts();
    const auto games = service.gameCounts();
    std::cerr << "orbolith-ranking: stopped; " << counts.entries << " submissions stored in "
              << counts.commits << " commits, " << games.entries << " games in " << games.commits
              << " commits\n";
    return 0;
}

// --hide ID or --unhide ID: changes the entry and says what it did; 1 when there is no such
// entry or the database cannot be used.
int moderate(const ParsedCommandLine& parsed) {
    const sigset_t stopSignals = blockStopSignals();
    const std::unique_ptr<RankingStore> store =
        openStore(parsed.options, stopSignals, StoreOpening::ExistingOnly);
    if (!store) {
        return 1;
    }
    using Action = ParsedCommandLine::Action;
    const bool hide = parsed.action == Action::Hide || parsed.action == Action::HideGame;
    const std::string id = std::to_string(parsed.entryId);
    try {
        if (parsed.action == Action::HideGame || parsed.action == Action::UnhideGame) {
            const GameHideResult result = store->setGameHidden(parsed.entryId, hide);
            if (!result.found) {
                std::cerr << "orbolith-ranking: there is no game " << id << '\n';
                return 1;
            }
            const StoredGame& g = result.game;
            std::cout << "game " << id << " (" << g.name << ", score " << g.score << ", level "
                      << g.level << ") " << (result.changed ? "is now " : "was already ")
                      << (hide ? "hidden" : "shown") << '\n';
            return 0;
        }
        const HideResult result = store->setHidden(parsed.entryId, hide);
        if (!result.found) {
            std::cerr << "orbolith-ranking: there is no entry " << id << '\n';
            return 1;
        }
        const StoredEntry& e = result.entry;
        std::cout << "entry " << id << " (" << e.name << ", score " << e.score << ", level "
                  << e.level << ") " << (result.changed ? "is now " : "was already ")
                  << (hide ? "hidden" : "shown") << '\n';
        return 0;
    } catch (const StoreError& e) {
        std::cerr << "orbolith-ranking: " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
    case ParsedCommandLine::Action::Help:
        std::cout << usageText();
        return 0;
    case ParsedCommandLine::Action::Version:
        std::cout << "orbolith-ranking " << orbolith::VersionText << '\n';
        return 0;
    case ParsedCommandLine::Action::Error:
        std::cerr << "orbolith-ranking: " << parsed.error << '\n' << usageText();
        return 2;
    case ParsedCommandLine::Action::Hide:
    case ParsedCommandLine::Action::Unhide:
    case ParsedCommandLine::Action::HideGame:
    case ParsedCommandLine::Action::UnhideGame:
        return moderate(parsed);
    case ParsedCommandLine::Action::Run:
        break;
    }
    return run(parsed.options);
}
