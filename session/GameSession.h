#pragma once

// The running game without any window: the rules' state, the phase of the turn, the player
// logged in, the music chosen, and the settings the run keeps. The program entry makes one and
// lends it to the windows, which send it the player's intents (place, turn, new game, log in,
// choose a track, set a preference, rename the profiles) and draw what it signals. The settings
// file is the session's alone: it saves and resumes games through its SavedGameKeeper, keeps
// the preferences (Preferences), and lends the windows only its RecordBook. It includes nothing
// from Qt Widgets, so whole turns run in tests without a window.
//
// The rules play a whole turn at the placing (playTurn, drawing from the run's one generator); the
// four timers show its outcome from the placing to the next piece, as the game has always had
// them: Timer1 shrinks full blocks (50 ms), tmrEndLevel holds the level pause (2500 ms), tmrClear
// lets the cells vanish at the level change (30 ms), tmrBlink blinks the pieces label. Their tick
// handlers are public, so tests step a turn without waiting on the clock.

#include "music/MusicChoice.h"
#include "rules/GameState.h"
#include "rules/Random.h"
#include "rules/Replay.h"
#include "rules/Turn.h"
#include "scores/SavedGame.h"
#include "scores/SettingsValues.h"
#include "session/Preferences.h"
#include "session/RecordBook.h"
#include "session/SavedGameKeeper.h"
#include "session/SessionStore.h"
#include "validation/ValidationCode.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QTimer;

namespace orbolith {

class SettingsAccess;
class SettingsStore;

// Where a turn stands. Only Ready takes a move; Over takes nothing but a new game.
enum class TurnPhase {
    Ready,      // waiting for the player to place or turn the piece
    Clearing,   // full blocks shrink away (Timer1)
    LevelPause, // the new level's number shows large (tmrEndLevel)
    Vanishing,  // the cells that do not carry over shrink away (tmrClear)
    Over,       // the piece dealt fits nowhere; only a new game goes on
};

class GameSession : public QObject {
    Q_OBJECT

public:
    // `settings` must outlive the session; `music` plays the chosen track.
    GameSession(SettingsAccess& settings, const TrackLibrary& tracks,
                const MusicPlayer::Options& musicOptions, QObject* parent = nullptr);
    ~GameSession() override;

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The start of a run: seeds the game's generator from the clock, reads the profile names and
    // the three preferences (each signalled once), and logs in the player who played last, whose
    // saved game goes on (or a new game starts).
    void start();

    // --- What the windows read -----------------------------------------------------------------
    [[nodiscard]] const GameState& state() const { return game; }
    // The rules' state to set up a position directly, as tests and benchmarks do.
    [[nodiscard]] GameState& rulesForSetup() { return game; }
    // The generator every game of the run draws from, to set a seed directly, as tests do: the
    // next new game's seed is its state then.
    [[nodiscard]] Random& randomForSetup() {
        runGenerator.reset();
        return random;
    }
    // The game's replay so far: its seed, day and every placement, and the result it stands at
    // (claimed as of the last saved turn, or as the game ended). None for a game resumed from a
    // save that kept none (replayLoss() says why).
    [[nodiscard]] const std::optional<Replay>& replay() const { return recorded; }
    // Its text (rules/ReplayText.h), the result as the game stands; empty when it has none.
    [[nodiscard]] std::string replayText() const;
    // Why the game has no replay: a save from before replays were kept, or one whose replay did
    // not re-play to the saved game; SavedReplay::Kept or None when it has one.
    [[nodiscard]] SavedReplay replayLoss() const { return lostReplay; }
    // The day of the daily challenge being played (days since 1970-01-01, UTC); none for any
    // other game.
    [[nodiscard]] std::optional<std::int32_t> dailyDay() const;
    // The day it is now in UTC, whose game the daily challenge deals.
    [[nodiscard]] static std::int32_t today();
    [[nodiscard]] TurnPhase phase() const { return turnPhase; }
    // Whether a placing or a turn of the piece is taken now.
    [[nodiscard]] bool acceptsMove() const { return turnPhase == TurnPhase::Ready; }
    // An animation or level transition runs: commands that change the game are refused.
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] int profile() const { return currentUser.value_or(0); }
    [[nodiscard]] const std::string& profileName(int profile) const;
    [[nodiscard]] const ProfileNames& profileNames() const { return names; }
    // The chosen track: 0 for no music, 1-25.
    [[nodiscard]] int track() const { return music.track(); }
    [[nodiscard]] const MusicChoice& musicChoice() const { return music; }
    [[nodiscard]] MusicChoice& musicChoice() { return music; }
    [[nodiscard]] const MusicPlayer& musicPlayer() const { return player; }
    [[nodiscard]] MusicPlayer& musicPlayer() { return player; }
    [[nodiscard]] const Preferences& preferences() const { return prefs; }
    [[nodiscard]] bool showsLanding() const { return prefs.showsLanding(); }
    [[nodiscard]] bool highContrast() const { return prefs.highContrast(); }
    // The zoom chosen for the game window, in percent: one of ZoomSteps.
    [[nodiscard]] int zoom() const { return prefs.zoom(); }
    // The language chosen under Game > Language as stored ("de", "en"...); empty follows the
    // desktop.
    [[nodiscard]] const std::string& language() const { return languageChoice; }
    // What the windows read of the stored records, and the high-score window's close.
    [[nodiscard]] RecordBook& records() { return recordBook; }
    // The validation code of the game that has just ended; empty before.
    [[nodiscard]] const ValidationCode& finishedGameCode() const { return finishedCode; }
    [[nodiscard]] float versionNumber() const { return version; }

    // --- The player's intents --------------------------------------------------------------------
    // Level 1, score 0, an empty board and the first piece, every timer stopped; the profile's
    // saved game is given up (a game left unfinished is not recorded). Refused while busy.
    void newGame();
    // The daily challenge of `day` (days since 1970-01-01, UTC): a new game as newGame() starts
    // one, its seed dailySeed(day), so that every player gets the same pieces and stones that
    // day. Refused while busy.
    void startDailyGame(std::int32_t day);
    // BoardClick's turn: plays the rules' whole turn (playTurn) with the piece's anchor ball on
    // (col, row) if it fits there, then shows it step by step: the clearing through Timer1, the
    // level's end through tmrEndLevel and tmrClear, or the turn's end at once. Refused unless
    // acceptsMove().
    void placePiece(int col, int row);
    // Turns the piece by `quarterTurns` clockwise quarter turns (3 is a quarter counter-
    // clockwise; 0 only redraws the preview). Refused unless acceptsMove().
    void turnPiece(int quarterTurns);
    // Logs the profile in and remembers it as the last player; the game of the profile left stays
    // saved as its last turn left it, and the profile's own saved game goes on, or a new game
    // starts. Refused while busy, and a no-op for the profile already logged in.
    void logIn(int profile);
    // Plays the track (1-25), or stops the music (0). A track that cannot be played leaves no
    // music chosen and throws MusicError with the reason.
    void chooseTrack(int track);
    // Sets one of the preferences (Preferences::set says which values it takes), keeps it in
    // the settings file and signals preferenceChanged; a value it already has, or cannot have,
    // changes nothing.
    void setPreference(Preference which, int value);
    // Keeps the language chosen ("" for the desktop's) and signals languageChanged; the one
    // already chosen changes nothing.
    void setLanguage(const std::string& code);
    // Renames the eight profiles, keeps the names and signals profileNamesChanged.
    void renameProfiles(const ProfileNames& names);
    // The eight names again from the file, where another copy of the game on the same file may
    // have renamed them; signalled when they changed.
    void loadProfileNames();

    // --- Stored things ---------------------------------------------------------------------------
    // The music chosen last time, started in the background at the window's first showing. A
    // stored choice that cannot be restored means no music, and "00" is stored at once.
    void restoreMusic();
    // The chosen track as the stored "Sound": the one place that writes it (the session's own
    // store work calls it; tests call it on a store of their own).
    void writeTrack(SettingsStore& store) const;
    // The stamp of the last save (or removal) of the game, as stored beside it (SaveStamps); 0
    // before the first.
    [[nodiscard]] std::int64_t lastSaveTime() const { return keeper.lastSaveTime(); }
    // A piece turned since the game was last saved: the game saved now. The close (endRun) and a
    // log-in to another profile call it; a turn itself writes nothing.
    void keepTurnedPiece();
    // The game window's stored place (applied only when both values can be read), and at its
    // close the place and the music choice kept, in one transaction; without a place (where the
    // window system places the windows) the stored one stays as it is.
    [[nodiscard]] std::optional<WindowPosition> storedWindowPosition();
    void keepWindowPlace(std::optional<WindowPosition> position);
    // Whether a result has waited a few seconds for the settings file; the title says so.
    [[nodiscard]] bool showsWaitingWrites() const { return store.showsWaitingWrites(); }
    // Whether any write still waits for the file.
    [[nodiscard]] bool hasWaitingWrites() { return store.hasWaitingWrites(); }
    // The end of the run: a turned piece is kept (keepTurnedPiece), the writes still waiting get
    // a few seconds more, and nothing is written to the store after this.
    void endRun();

    // --- The timers' ticks -----------------------------------------------------------------------
    // Timer1: one 50 ms step of the block shrink; the sixth ends the turn.
    void Timer1Timer();
    // tmrEndLevel: the level pause is over; the new level's board is set up and the cells that
    // do not carry over start to vanish.
    void tmrEndLevelTimer();
    // tmrClear: one 30 ms step of the vanishing, then the tick that resumes play.
    void tmrClearTimer();
    // tmrBlink: the pieces label between its normal and highlighted look.
    void tmrBlinkTimer();

Q_SIGNALS:
    void phaseChanged(orbolith::TurnPhase phase);
    // The whole board is to be drawn again from state().board.
    void boardChanged();
    // The piece was dealt or turned: the preview is to be drawn again.
    void pieceChanged();
    // The piece just went down with its anchor on (col, row): its four balls are to be drawn.
    void piecePlaced(int col, int row);
    // The status labels: each carries the number to show, which is not always state()'s (the
    // level label keeps the finished level through the level pause).
    void scoreShown(int score);
    void piecesLeftShown(int piecesLeft);
    void levelShown(int level);
    void blinkLookChanged(bool highlighted);
    void levelBannerShown(int newLevel);
    void levelBannerHidden();
    // One step of a shrink animation for the cells marked in `mask`, and its end.
    void cellsShrunk(const orbolith::CellMask& mask);
    void cellsReset(const orbolith::CellMask& mask);
    // A new game began: the game window goes back to its play size.
    void gameStarted();
    // The piece just dealt fits nowhere. The game is already recorded for the profile logged in
    // (its saved game removed in the same write); the game window tells the player and shows
    // finishedGameCode(). When the handlers return, the phase becomes Over and the blink stops.
    void gameEnded();
    void profileChanged(int profile);
    // The profile's saved game could not be read and a new game started instead; `message` says
    // so in plain words, to be shown once.
    void savedGameIgnored(const QString& message);
    // The eight names, at the start and after every rename (the high-score window's close too).
    void profileNamesChanged(const orbolith::ProfileNames& names);
    void trackChanged(int track);
    // A preference changed (and once for each at the start): its new value.
    void preferenceChanged(orbolith::Preference which, int value);
    // The language chosen changed (and once at the start, before the player logs in): as stored.
    void languageChanged(const QString& code);
    // A result began, or ended, waiting long for the settings file.
    void waitingWritesChanged(bool waiting);

private:
    void setPhase(TurnPhase next);
    void showPlacing();
    void endTurn();
    void showDeal();
    void endGame();
    void resumePlay();
    void stopBlink();
    void recordGame();
    void startNewGame();
    // A game dealt from a seed of its own: the run's generator is set aside until the next new
    // game, so that the games after it stay the run's.
    void startSeededGame(std::uint64_t seed, std::optional<std::int32_t> day);
    void setAsideRunGenerator();
    void recordFrom(std::uint64_t seed, std::optional<std::int32_t> day);
    void restoreRunGenerator();
    void resumeSavedGame();
    void showResumedGame();
    void saveGame();
    void forgetSavedGame();
    // The names as stored after the high-score window's close.
    void adoptProfileNames(const ProfileNames& stored);

    SessionStore store;
    SavedGameKeeper keeper;
    RecordBook recordBook;
    Preferences prefs;
    std::string languageChoice;
    MusicPlayer player; // MPBack
    MusicChoice music;
    Random random; // seeded once per run by start(); the game's generator
    // The run's own generator while a game with a seed of its own (a daily game, a game resumed
    // with its replay) draws from `random`.
    std::optional<Random> runGenerator;
    std::optional<Replay> recorded; // the game's replay so far
    SavedReplay lostReplay = SavedReplay::None;
    // The rules' state as the turn shown so far has left it: the windows draw from it.
    GameState game;
    // The turn being shown, played whole by the rules at the placing.
    TurnOutcome turn;
    TurnPhase turnPhase = TurnPhase::Ready;

    QTimer* blockShrinkTimer; // Timer1
    QTimer* piecesBlinkTimer; // tmrBlink
    QTimer* levelPauseTimer;  // tmrEndLevel
    QTimer* levelVanishTimer; // tmrClear

    bool blinkOn = false;
    int shrinkSteps = 0;   // steps of the running shrink animation
    CellMask vanishMask{}; // the cells whose views shrink away at a level transition
    int clearPhase = 0;    // 0 while the cells vanish, 1 for the tick that resumes play

    std::optional<int> currentUser; // none until the first log-in
    ProfileNames names;
    ValidationCode finishedCode;
    float version = 0.0F;
    // The piece was turned since the game was last saved.
    bool turnUnsaved = false;
};

} // namespace orbolith
