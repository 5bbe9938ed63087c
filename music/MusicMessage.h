#pragma once

// The music's messages for the player, kept as English templates with their values under the
// catalogues' context MusicMessages: a failure says in English what went wrong (what()), and the
// window that tells the player says it in the language spoken (forms/PlayerMessages).

#include "scores/PlayerMessage.h"

#include <string>
#include <utility>
#include <vector>

// The templates are marked for the translation tools where they are written, also where no Qt
// header is included.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace orbolith {

inline constexpr const char* MusicMessages = "MusicMessages"; // the catalogues' context

[[nodiscard]] inline PlayerMessage musicMessage(const char* text,
                                                std::vector<PlayerMessage> values = {}) {
    return inContext(MusicMessages, templated(text, std::move(values)));
}

} // namespace orbolith
