#pragma once

// The Login menu: one item per player profile, captioned with the profile's name, the current
// profile's item checked. It shows what the game window decides; a click is only reported.

#include "scores/SettingsValues.h"

#include <QObject>

#include <array>
#include <optional>
#include <string>

class QAction;

namespace orbolith {

class SettingsStore;

class LoginMenu : public QObject {
    Q_OBJECT

public:
    LoginMenu(const std::array<QAction*, ProfileSlots>& items, QObject* parent = nullptr);

    // loadProfileNames: the eight names from the store (missing ones get their default, written
    // back) into the items' captions.
    void loadProfileNames(SettingsStore& store);

    [[nodiscard]] const std::string& profileName(int profile) const;
    // The profile whose item carries the check mark; none before the first profile is chosen.
    [[nodiscard]] std::optional<int> checkedProfile() const { return checked; }
    // Moves the check mark to the profile's item.
    void checkProfile(int profile);

Q_SIGNALS:
    // A profile's item was clicked. The check mark stays where it was until checkProfile.
    void clicked(int profile);

private:
    void showMarks();

    std::array<QAction*, ProfileSlots> items;
    std::array<std::string, ProfileSlots> names;
    std::optional<int> checked;
};

} // namespace orbolith
