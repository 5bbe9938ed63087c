#pragma once

// A message for the player from the settings store (or another part of the game without Qt's
// translations at hand, under a context of its own), kept as its English template and values, so
// that the window that shows it says it in the player's language. The templates are marked for
// the catalogues under the context StoreMessages, with %1, %2 ... for the values in order; a
// counted one has its plural template too, with %n for the count. Without a catalogue, english()
// is the message as the game has always said it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith {

inline constexpr const char* StoreMessages = "StoreMessages"; // the catalogues' context

struct PlayerMessage {
    const char* text = nullptr;   // the English template (for a count of one when counted)
    const char* plural = nullptr; // counted: the template for other counts
    std::int64_t count = 0;
    // Without a template: a value as it is (a file's name, the system's reason), or, with parts
    // in `values`, the separator that joins them.
    std::string value;
    std::vector<PlayerMessage> values;   // for %1, %2 ...
    const char* context = StoreMessages; // the catalogues' context of the templates

    [[nodiscard]] std::string english() const;
    // In English, as the store's tests and the game's logs read it.
    operator std::string() const { return english(); } // NOLINT(google-explicit-constructor)
};

[[nodiscard]] PlayerMessage plainValue(std::string value);
[[nodiscard]] PlayerMessage templated(const char* text, std::vector<PlayerMessage> values = {});
[[nodiscard]] PlayerMessage counted(const char* one, const char* many, std::int64_t count,
                                    std::vector<PlayerMessage> values = {});
// The message with its templates (not its values') under another context.
[[nodiscard]] PlayerMessage inContext(const char* context, PlayerMessage message);
[[nodiscard]] PlayerMessage joined(std::vector<PlayerMessage> parts, std::string separator);

// `text` with %1 ... %9 replaced by the values, all in one pass: a value that holds "%2" keeps it.
[[nodiscard]] std::string fillIn(std::string_view text, const std::vector<std::string>& values);

} // namespace orbolith
