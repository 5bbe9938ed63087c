// Music benchmark: a window with the game's Music menu, driven by clicks as a player would.
//
//   orbolith-bench-music play [--pulled] [--seconds N] TRACK
//       Clicks the track's item and measures the time from the click until the handler has
//       returned (synthesizer started, sound font loaded, sound output opened, track opened and
//       playing) and until the first sound: the first rendered block with a sample above
//       -80 dBFS. With the device output that block is handed to the sound output, which adds
//       its own buffer (audio.period-size x audio.periods); with --pulled the program renders
//       the sound itself as fast as it can. Then lets the track play N seconds (default 10) and
//       reports the peak memory (VmHWM), the CPU time used while playing, the CPU time used
//       during N seconds once "No music" has been chosen and the last notes have faded, and the
//       time to the first sound of a second choice, when the synthesizer already exists.
//   orbolith-bench-music restore [--pulled] TRACK
//       Restores the track as at the game's start and measures how long restoreMusic() keeps the
//       window's thread, and the time until the first sound.
//   orbolith-bench-music idle none|restore VALUE
//       Builds the window (and, unless "none", the Music menu with restoreMusic(VALUE)), shows
//       it, runs its event loop for a moment and exits: for counting start-up instructions and
//       peak memory under valgrind. An empty VALUE stands for a missing "Sound".
//
// TRACK is a file named like a track ("09.mid"); its folder is the only place looked in.

#include "forms/MusicMenu.h"
#include "music/MusicPlayer.h"
#include "music/TrackLibrary.h"
#include "platform/Application.h"
#include "scores/SettingsAccess.h"
#include "session/GameSession.h"

#include <QAction>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using orbolith::MusicMenu;
using orbolith::MusicPlayer;
using Clock = std::chrono::steady_clock;

constexpr float AudibleLevel = 1e-4F; // -80 dBFS

class MusicWindow : public QMainWindow {
public:
    MusicWindow() {
        setWindowTitle(QStringLiteral("Orbolith music benchmark"));
        resize(360, 240);
        mnuMusic = menuBar()->addMenu(QStringLiteral("&Music"));
        for (int track = 0; track < orbolith::MusicItemCount; ++track) {
            QAction* item = mnuMusic->addAction(QString::fromStdString(orbolith::trackCode(track)));
            item->setCheckable(true);
            items[track] = item;
        }
    }

    void choose(int track) {
        mnuMusic->popup(mapToGlobal(QPoint(10, 10)));
        const QRect geometry = mnuMusic->actionGeometry(items[track]);
        QTest::mouseClick(mnuMusic, Qt::LeftButton, {}, geometry.center());
        mnuMusic->hide();
    }

    QMenu* mnuMusic = nullptr;
    MusicMenu::Items items{};
};

// Reads one "Name:   value kB" line of /proc/self/status, in kB.
long statusKilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

// CPU time of the whole process (all threads), in seconds.
double cpuSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(content.substr(content.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14 || index == 15) {
            ticks += std::stol(field);
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void runEventLoop(int milliseconds) {
    QTest::qWait(milliseconds);
}

// Notes the moment of the first audible block since the last reset.
class FirstSound {
public:
    void reset() { heard.store(0); }

    void listen(std::span<const float> left, std::span<const float> right) {
        if (heard.load(std::memory_order_relaxed) != 0) {
            return;
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (std::fabs(left[i]) > AudibleLevel || std::fabs(right[i]) > AudibleLevel) {
                heard.store(Clock::now().time_since_epoch().count());
                return;
            }
        }
    }

    [[nodiscard]] std::optional<Clock::time_point> when() const {
        const auto ticks = heard.load();
        if (ticks == 0) {
            return std::nullopt;
        }
        return Clock::time_point(Clock::duration(ticks));
    }

private:
    std::atomic<Clock::rep> heard{0};
};

struct Bench {
    explicit Bench(bool pulled, const QString& trackFile) {
        MusicPlayer::Options options;
        options.output = pulled ? MusicPlayer::Output::Pulled : MusicPlayer::Output::Device;
        options.onRendered = [this](std::span<const float> left, std::span<const float> right) {
            firstSound.listen(left, right);
        };
        session = std::make_unique<orbolith::GameSession>(
            settings, orbolith::TrackLibrary({QFileInfo(trackFile).absolutePath()}), options);
        player = &session->musicPlayer();
        music = std::make_unique<MusicMenu>(window.items, window.mnuMusic, *session);
        track = *orbolith::parseTrackCode(QFileInfo(trackFile).baseName().toStdString());
        isPulled = pulled;
    }

    void show() {
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    // Renders or waits until the first sound; returns it, if it came within five seconds.
    std::optional<Clock::time_point> waitForFirstSound() {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        std::vector<float> left(64);
        std::vector<float> right(64);
        while (!firstSound.when() && Clock::now() < deadline) {
            if (isPulled) {
                player->pull(left, right);
                QCoreApplication::processEvents();
            } else {
                runEventLoop(1);
            }
        }
        return firstSound.when();
    }

    void print(const char* name, std::optional<Clock::time_point> moment, Clock::time_point from) {
        if (moment) {
            std::printf("%s_ms=%.1f\n", name, millisecondsSince(from, *moment));
        } else {
            std::printf("%s_ms=none\n", name);
        }
    }

    MusicWindow window;
    orbolith::SettingsAccess settings{orbolith::StoreFile{}, nullptr}; // kept in memory
    std::unique_ptr<orbolith::GameSession> session;
    MusicPlayer* player = nullptr; // the session's
    std::unique_ptr<MusicMenu> music;
    FirstSound firstSound;
    int track = 0;
    bool isPulled = false;
};

int play(bool pulled, int seconds, const QString& trackFile) {
    Bench bench(pulled, trackFile);
    bench.show();
    (void)bench.session->musicChoice().restoreMusic(std::string());
    runEventLoop(200);
    std::printf("hwm_before_kb=%ld\nrss_before_kb=%ld\n", statusKilobytes("VmHWM"),
                statusKilobytes("VmRSS"));

    const auto click = Clock::now();
    bench.window.choose(bench.track);
    const auto returned = Clock::now();
    if (bench.session->musicChoice().musicCode() != orbolith::trackCode(bench.track)) {
        std::printf("error=the track did not start\n");
        return 1;
    }
    std::printf("click_to_handler_returned_ms=%.1f\n", millisecondsSince(click, returned));
    bench.print("click_to_first_sound", bench.waitForFirstSound(), click);

    const double cpuBefore = cpuSeconds();
    if (pulled) {
        std::vector<float> left(MusicPlayer::SampleRate);
        std::vector<float> right(MusicPlayer::SampleRate);
        for (int second = 0; second < seconds; ++second) {
            bench.player->pull(left, right);
            QCoreApplication::processEvents();
        }
    } else {
        runEventLoop(seconds * 1000);
    }
    std::printf("cpu_while_playing_percent=%.1f\n",
                pulled ? -1.0 : 100.0 * (cpuSeconds() - cpuBefore) / seconds);
    std::printf("hwm_playing_kb=%ld\nrss_playing_kb=%ld\n", statusKilobytes("VmHWM"),
                statusKilobytes("VmRSS"));

    bench.window.choose(orbolith::NoMusicTrack);
    runEventLoop(3500); // the last notes fade and the sound output closes
    const double idleBefore = cpuSeconds();
    runEventLoop(seconds * 1000);
    std::printf("cpu_after_no_music_percent=%.1f\n",
                pulled ? -1.0 : 100.0 * (cpuSeconds() - idleBefore) / seconds);

    bench.firstSound.reset();
    const auto again = Clock::now();
    bench.window.choose(bench.track);
    std::printf("second_click_to_handler_returned_ms=%.1f\n",
                millisecondsSince(again, Clock::now()));
    bench.print("second_click_to_first_sound", bench.waitForFirstSound(), again);
    return 0;
}

int restore(bool pulled, const QString& trackFile) {
    Bench bench(pulled, trackFile);
    const auto start = Clock::now();
    const bool failed =
        bench.session->musicChoice().restoreMusic(std::string(orbolith::trackCode(bench.track)));
    const auto returned = Clock::now();
    bench.show();
    const auto shown = Clock::now();
    std::printf("restore_failed=%d\nrestore_call_ms=%.1f\nrestore_to_window_exposed_ms=%.1f\n",
                failed ? 1 : 0, millisecondsSince(start, returned),
                millisecondsSince(start, shown));
    bench.print("restore_to_first_sound", bench.waitForFirstSound(), start);
    std::printf("hwm_kb=%ld\n", statusKilobytes("VmHWM"));
    return 0;
}

int idle(const QStringList& arguments) {
    MusicWindow window;
    orbolith::SettingsAccess settings{orbolith::StoreFile{}, nullptr}; // kept in memory
    std::unique_ptr<orbolith::GameSession> session;
    const MusicPlayer* player = nullptr;
    std::unique_ptr<MusicMenu> music;
    if (arguments.value(0) == QStringLiteral("restore")) {
        session = std::make_unique<orbolith::GameSession>(
            settings, orbolith::TrackLibrary::standard(), MusicPlayer::Options{});
        player = &session->musicPlayer();
        music = std::make_unique<MusicMenu>(window.items, window.mnuMusic, *session);
        (void)session->musicChoice().restoreMusic(arguments.value(1).toStdString());
    }
    window.show();
    QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    std::printf("hwm_kb=%ld\nengine=%d\n", statusKilobytes("VmHWM"),
                player && player->hasEngine() ? 1 : 0);
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: orbolith-bench-music play [--pulled] [--seconds N] TRACK\n"
                         "       orbolith-bench-music restore [--pulled] TRACK\n"
                         "       orbolith-bench-music idle none|restore VALUE\n");
    return 2;
}

} // namespace

// A failing choice shows the game's error box; the benchmark reports it and stops.
void stopAtAnErrorBox() {
    auto* watchdog = new QTimer(qApp);
    QObject::connect(watchdog, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("error=%s\n", box->text().toLocal8Bit().constData());
            std::fflush(stdout);
            std::_Exit(1);
        }
    });
    watchdog->start(10);
}

int main(int argc, char** argv) {
    orbolith::Application app(argc, argv);
    stopAtAnErrorBox();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        return usage();
    }
    const QString mode = arguments.takeFirst();
    if (mode == QStringLiteral("idle")) {
        return idle(arguments);
    }
    const bool pulled = arguments.removeAll(QStringLiteral("--pulled")) > 0;
    int seconds = 10;
    if (const auto at = arguments.indexOf(QStringLiteral("--seconds")); at >= 0) {
        seconds = arguments.value(at + 1).toInt();
        arguments.remove(at, 2);
    }
    if (arguments.size() != 1 || seconds <= 0 ||
        !orbolith::parseTrackCode(QFileInfo(arguments[0]).baseName().toStdString())) {
        return usage();
    }
    if (mode == QStringLiteral("play")) {
        return play(pulled, seconds, arguments[0]);
    }
    if (mode == QStringLiteral("restore")) {
        return restore(pulled, arguments[0]);
    }
    return usage();
}
