// The store's messages for the player in English, as the game says them without a catalogue:
// values put in all at once, counted parts in the singular for one, parts joined.

#include "scores/PlayerMessage.h"

#include <gtest/gtest.h>

namespace orbolith {
namespace {

TEST(PlayerMessage, readsInEnglishAsTheGameHasAlwaysSaidIt) {
    const PlayerMessage games = counted("%n game", "%n games", 1);
    const struct {
        const char* what;
        PlayerMessage message;
        std::string english;
    } cases[] = {
        {"values in order", templated("file %1: %2", {plainValue("a.db"), plainValue("locked")}),
         "file a.db: locked"},
        {"a value holding a marker keeps it",
         templated("%1 and %2", {plainValue("/home/%2"), plainValue("b")}), "/home/%2 and b"},
        {"a marker without a value stays", templated("%1 of %2", {plainValue("x")}), "x of %2"},
        {"one counted in the singular", games, "1 game"},
        {"others in the plural", counted("%n game", "%n games", 0), "0 games"},
        {"a counted value in a template",
         templated("kept %1.", {counted("%n value", "%n values", 24)}), "kept 24 values."},
        {"parts joined", joined({templated("One."), templated("Two.")}, " "), "One. Two."},
    };
    for (const auto& [what, message, english] : cases) {
        EXPECT_EQ(message.english(), english) << what;
        EXPECT_EQ(static_cast<std::string>(message), english) << what;
    }
}

} // namespace
} // namespace orbolith
