#pragma once

// The settings store's messages for the player, said in the language spoken when they are shown.

#include "scores/SettingsAccess.h"

#include <QString>

namespace orbolith {

// The message from the catalogues (its context, StoreMessages for the store's), with its values
// (and their own messages) put in.
[[nodiscard]] QString translatedMessage(const PlayerMessage& message);

// Tells the player each message in a message box, in the language spoken then.
[[nodiscard]] SettingsAccess::TellPlayer tellInMessageBox();

} // namespace orbolith
