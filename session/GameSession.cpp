#include "session/GameSession.h"

#include "rules/Random.h"
#include "scores/SettingsAccess.h"
#include "scores/SettingsValues.h"
#include "version/Version.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

#include <unistd.h>

namespace orbolith {

namespace {

constexpr int ShrinkSteps = 6;   // 24 pixels, 4 a step
constexpr int BlinkStepMs = 200; // per piece left: 1000 ms at five pieces, 200 ms at one
constexpr int BlinkFromPieces = 5;

QTimer* makeTimer(QObject* owner, const char* name, int intervalMs) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}

// The run's seed: the clock in nanoseconds mixed with the process id, so that two copies started
// at the same moment deal different games.
std::uint64_t seedOfThisRun() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return randomSeed(static_cast<std::uint64_t>(nanoseconds),
                      static_cast<std::uint64_t>(getpid()));
}

} // namespace

GameSession::GameSession(SettingsAccess& settingsAccess, const TrackLibrary& tracks,
                         const MusicPlayer::Options& musicOptions, QObject* parent)
    : QObject(parent),
      store(settingsAccess, *this,
            [this](bool waitingLong) { Q_EMIT waitingWritesChanged(waitingLong); }),
      keeper(store),
      recordBook(settingsAccess, [this](const ProfileNames& stored) { adoptProfileNames(stored); }),
      player(musicOptions), music(player, tracks), blockShrinkTimer(makeTimer(this, "Timer1", 50)),
      piecesBlinkTimer(makeTimer(this, "tmrBlink", 1000)),
      levelPauseTimer(makeTimer(this, "tmrEndLevel", 2500)),
      levelVanishTimer(makeTimer(this, "tmrClear", 30)) {
    player.setObjectName(QStringLiteral("MPBack"));
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        names[static_cast<std::size_t>(profile)] = defaultProfileName(profile);
    }
    connect(blockShrinkTimer, &QTimer::timeout, this, &GameSession::Timer1Timer);
    connect(piecesBlinkTimer, &QTimer::timeout, this, &GameSession::tmrBlinkTimer);
    connect(levelPauseTimer, &QTimer::timeout, this, &GameSession::tmrEndLevelTimer);
    connect(levelVanishTimer, &QTimer::timeout, this, &GameSession::tmrClearTimer);
    connect(&music, &MusicChoice::trackChanged, this, &GameSession::trackChanged);
    // A restored track whose synthesizer failed to start in the background: no music after all.
    connect(&music, &MusicChoice::restoreFailed, this,
            [this] { store.run([this](SettingsStore& file) { writeTrack(file); }); });
}

GameSession::~GameSession() = default;

void GameSession::start() {
    random = Random(seedOfThisRun());
    version = VersionNumber;
    int lastUser = 0;
    // The last player's saved game is read with the rest, in the start's one read of the file.
    store.run([&](SettingsStore& file) {
        lastUser = readLastUser(file);
        names = readProfileNames(file);
        prefs.read(file);
        languageChoice = readLanguage(file);
        keeper.readAtStart(file, lastUser);
    });
    Q_EMIT languageChanged(QString::fromStdString(languageChoice));
    Q_EMIT profileNamesChanged(names);
    for (const Preference which :
         {Preference::ShowLanding, Preference::HighContrast, Preference::Zoom}) {
        Q_EMIT preferenceChanged(which, prefs.value(which));
    }
    logIn(lastUser);
}

bool GameSession::isBusy() const {
    return turnPhase == TurnPhase::Clearing || turnPhase == TurnPhase::LevelPause ||
           turnPhase == TurnPhase::Vanishing;
}

const std::string& GameSession::profileName(int profile) const {
    return names.at(static_cast<std::size_t>(profile));
}

void GameSession::setPhase(TurnPhase next) {
    if (next != turnPhase) {
        turnPhase = next;
        Q_EMIT phaseChanged(next);
    }
}

void GameSession::endRun() {
    if (store.hasEnded()) {
        return;
    }
    keepTurnedPiece();
    store.end();
}

// ---------------------------------------------------------------------------------------------
// Intents

void GameSession::newGame() {
    if (isBusy()) {
        return;
    }
    forgetSavedGame();
    startNewGame();
}

// Every view drawn again from the rules' state, which waits for a move, and every timer stopped
// but the blink the pieces left call for.
void GameSession::showResumedGame() {
    turnUnsaved = false;
    blinkOn = false;
    clearPhase = 0;
    shrinkSteps = 0;
    Q_EMIT boardChanged();
    Q_EMIT pieceChanged();
    Q_EMIT scoreShown(game.score);
    Q_EMIT piecesLeftShown(game.piecesLeft);
    Q_EMIT levelShown(game.level);
    setPhase(TurnPhase::Ready);
    piecesBlinkTimer->stop();
    blockShrinkTimer->stop();
    levelPauseTimer->stop();
    levelVanishTimer->stop();
    Q_EMIT blinkLookChanged(false);
    if (game.piecesLeft <= BlinkFromPieces) {
        piecesBlinkTimer->start(game.piecesLeft * BlinkStepMs);
    }
    Q_EMIT gameStarted();
}

// The rules play the whole turn at once, on a copy; the shown state follows it step by step, each
// step at the tick that shows it.
void GameSession::placePiece(int col, int row) {
    if (!acceptsMove()) {
        return;
    }
    GameState played = game;
    const Move move{col, row, game.piece.rotation};
    turn = playTurn(played, random, move);
    if (!turn.placed) {
        return;
    }
    if (recorded) {
        recorded->moves.push_back(move);
    }
    showPlacing();
    turnUnsaved = false; // the turn went down with the piece; the turn's end saves the game
    Q_EMIT piecePlaced(col, row);
    // The labels wait for the end of the turn, although the score already holds the points.
    if (turn.clearing.squares.count > 0) {
        shrinkSteps = 0;
        blockShrinkTimer->start();
        setPhase(TurnPhase::Clearing);
    } else {
        endTurn();
    }
}

void GameSession::turnPiece(int quarterTurns) {
    if (!acceptsMove()) {
        return;
    }
    for (int i = 0; i < quarterTurns; ++i) {
        rotatePiece(game.piece);
    }
    if (quarterTurns > 0) {
        turnUnsaved = true;
    }
    Q_EMIT pieceChanged();
}

void GameSession::logIn(int profile) {
    if (isBusy() || profile < 0 || profile >= ProfileSlots || currentUser == profile) {
        return;
    }
    keepTurnedPiece(); // the profile left keeps its game as the player left it
    currentUser = profile;
    store.run([profile](SettingsStore& file) { file.writeInteger(LastUserValue, profile); });
    Q_EMIT profileChanged(profile);
    resumeSavedGame();
}

void GameSession::chooseTrack(int track) {
    if (track == NoMusicTrack) {
        music.chooseNoMusic();
    } else {
        music.chooseTrack(track);
    }
}

void GameSession::setPreference(Preference which, int value) {
    if (!prefs.set(which, value)) {
        return;
    }
    store.run([this, which](SettingsStore& file) { prefs.write(file, which); });
    Q_EMIT preferenceChanged(which, prefs.value(which));
}

void GameSession::setLanguage(const std::string& code) {
    if (code == languageChoice) {
        return;
    }
    languageChoice = code;
    store.run([this](SettingsStore& file) { file.writeString(LanguageValue, languageChoice); });
    Q_EMIT languageChanged(QString::fromStdString(languageChoice));
}

void GameSession::renameProfiles(const ProfileNames& renamed) {
    ProfileNames stored;
    store.run([&](SettingsStore& file) {
        for (int profile = 0; profile < ProfileSlots; ++profile) {
            file.writeString(indexedName(NameBase, profile),
                             renamed[static_cast<std::size_t>(profile)]);
        }
        stored = readProfileNames(file);
    });
    adoptProfileNames(stored);
}

void GameSession::loadProfileNames() {
    ProfileNames stored = names;
    store.run([&](SettingsStore& file) { stored = readProfileNames(file); });
    if (stored != names) {
        adoptProfileNames(stored);
    }
}

void GameSession::adoptProfileNames(const ProfileNames& stored) {
    names = stored;
    Q_EMIT profileNamesChanged(names);
}

// ---------------------------------------------------------------------------------------------
// Stored things

void GameSession::restoreMusic() {
    std::optional<std::string> storedSound;
    store.run([&](SettingsStore& file) { storedSound = readStoredSound(file); });
    if (music.restoreMusic(storedSound)) {
        store.run([this](SettingsStore& file) { writeTrack(file); });
    }
}

void GameSession::writeTrack(SettingsStore& file) const {
    file.writeString(SoundValue, music.musicCode());
}

std::optional<WindowPosition> GameSession::storedWindowPosition() {
    std::optional<WindowPosition> position;
    store.run(
        [&](SettingsStore& file) { position = readWindowPosition(file, MainWindowPosition); });
    return position;
}

void GameSession::keepWindowPlace(std::optional<WindowPosition> position) {
    store.run([this, position](SettingsStore& file) {
        if (position) {
            writeWindowPosition(file, MainWindowPosition, *position);
        }
        writeTrack(file);
    });
}

// Recorded before the player is told (endGame), with its saved game removed in the same write.
void GameSession::recordGame() {
    turnUnsaved = false;
    if (recorded) {
        recorded->result = resultOf(game);
    }
    keeper.record(game, profile(), profileName(profile()), finishedCode, recorded);
}

void GameSession::resumeSavedGame() {
    SavedGameKeeper::Resumed resumed = keeper.resume(profile());
    if (!resumed.game) {
        startNewGame();
        if (resumed.ignored) {
            Q_EMIT savedGameIgnored(
                tr("The game %1 left unfinished could not be read, so a new game begins.")
                    .arg(QString::fromStdString(profileName(profile()))));
        }
        return;
    }
    game = std::move(*resumed.game);
    // A game with its replay goes on drawing where the replay's moves left the generator, so the
    // pieces to come are the ones its seed deals.
    if (resumed.replay) {
        setAsideRunGenerator();
        random = Random(resumed.generatorState);
    } else {
        restoreRunGenerator();
    }
    recorded = std::move(resumed.replay);
    lostReplay = resumed.replayState;
    showResumedGame();
}

void GameSession::saveGame() {
    turnUnsaved = false;
    if (recorded) {
        recorded->result = resultOf(game);
    }
    keeper.save(game, profile(), recorded);
}

void GameSession::forgetSavedGame() {
    turnUnsaved = false;
    keeper.forget(profile());
}

// Turning the piece writes nothing at once (a player turns a piece several times a move): the
// turn is saved with the next turn's end, or here.
void GameSession::keepTurnedPiece() {
    if (!turnUnsaved || turnPhase != TurnPhase::Ready || game.gameOver) {
        return;
    }
    saveGame();
}

// ---------------------------------------------------------------------------------------------
// The turn, shown from the rules' outcome

// The piece down and the full squares already gone from the model (their views shrink them).
void GameSession::showPlacing() {
    game.board = turn.clearing.board;
    game.score = turn.clearing.score;
    game.piecesLeft = turn.placing.piecesLeft;
    game.clearMask = turn.clearing.cells;
}

void GameSession::Timer1Timer() {
    Q_EMIT cellsShrunk(game.clearMask);
    if (++shrinkSteps < ShrinkSteps) {
        return;
    }
    shrinkSteps = 0;
    Q_EMIT cellsReset(game.clearMask);
    blockShrinkTimer->stop();
    endTurn();
}

void GameSession::endTurn() {
    Q_EMIT scoreShown(game.score);
    Q_EMIT piecesLeftShown(game.piecesLeft);
    if (turn.levelEnd) {
        game.score = turn.levelEnd->score;
        game.level = turn.levelEnd->level;
        Q_EMIT scoreShown(game.score); // the level label keeps the old number until play resumes
        stopBlink();
        Q_EMIT levelBannerShown(game.level);
        levelPauseTimer->start();
        setPhase(TurnPhase::LevelPause);
        return;
    }

    Q_EMIT boardChanged();
    showDeal();
    Q_EMIT pieceChanged();
    if (turn.gameOver) {
        endGame();
        return;
    }
    if (game.piecesLeft <= BlinkFromPieces) {
        piecesBlinkTimer->start(game.piecesLeft * BlinkStepMs);
    }
    saveGame();
    setPhase(TurnPhase::Ready);
}

// The game is recorded before the player is told: while the message is up the player may log
// out or the machine go down, and the game must not come back to be played on.
void GameSession::endGame() {
    finishedCode = makeValidationCode(game.score, game.level, game.piecesLeft, version, random);
    game.gameOver = true;
    recordGame();
    Q_EMIT gameEnded();
    setPhase(TurnPhase::Over);
    stopBlink();
}

void GameSession::tmrEndLevelTimer() {
    levelPauseTimer->stop();
    levelVanishTimer->start();
    setPhase(TurnPhase::Vanishing);
    if (turn.levelEnd) {
        game.board = turn.levelEnd->board;
        game.piecesLeft = turn.levelEnd->piecesLeft;
    }
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            vanishMask[maskIndex(col, row)] = game.board.cells[col][row] == CellEmpty ? 1 : 0;
        }
    }
    shrinkSteps = 0;
}

void GameSession::tmrClearTimer() {
    if (clearPhase != 0) {
        resumePlay();
        return;
    }
    // Every cell that is empty in the new level shrinks, whatever it showed; the stones keep
    // their old picture until play resumes.
    const bool anyMarked = std::ranges::any_of(vanishMask, [](auto byte) { return byte != 0; });
    if (!anyMarked) {
        clearPhase = 1;
        return;
    }
    Q_EMIT cellsShrunk(vanishMask);
    if (++shrinkSteps == ShrinkSteps) {
        shrinkSteps = 0;
        Q_EMIT cellsReset(vanishMask);
        clearPhase = 1;
    }
}

// The last tick of a level transition: the new level's first piece and the stones appear.
void GameSession::resumePlay() {
    clearPhase = 0;
    Q_EMIT levelBannerHidden();
    levelVanishTimer->stop();
    showDeal();
    Q_EMIT boardChanged();
    Q_EMIT pieceChanged();
    Q_EMIT levelShown(game.level);
    Q_EMIT piecesLeftShown(game.piecesLeft);
    // The stones carried over may leave no room for the first piece: the game ends here just as
    // it would after any other deal, rather than leaving a game that can neither go on nor end.
    if (turn.gameOver) {
        endGame();
        return;
    }
    saveGame();
    setPhase(TurnPhase::Ready);
}

// The next piece, dealt by the rules when the turn was played.
void GameSession::showDeal() {
    game.piece = turn.dealt;
}

void GameSession::tmrBlinkTimer() {
    blinkOn = !blinkOn;
    Q_EMIT blinkLookChanged(blinkOn);
}

void GameSession::stopBlink() {
    piecesBlinkTimer->stop();
    blinkOn = false;
    Q_EMIT blinkLookChanged(false);
}

} // namespace orbolith
