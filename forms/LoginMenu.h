#pragma once

// The Login menu: one item per player profile, captioned with the profile's name, the logged-in
// profile's item checked. It shows what the game session holds; a click is only reported.

#include "scores/SettingsValues.h"

#include <QObject>

#include <array>
#include <optional>
#include <string>

class QAction;

namespace orbolith {

class LoginMenu : public QObject {
    Q_OBJECT

public:
    LoginMenu(const std::array<QAction*, ProfileSlots>& items, QObject* parent = nullptr);

    // The eight names as the items' captions.
    void showProfileNames(const std::array<std::string, ProfileSlots>& names);
    // Moves the check mark to the profile's item.
    void checkProfile(int profile);

Q_SIGNALS:
    // A profile's item was clicked. The check mark stays where it was until checkProfile.
    void clicked(int profile);

private:
    void showMarks();

    std::array<QAction*, ProfileSlots> items;
    std::optional<int> checked;
};

} // namespace orbolith
