#pragma once

// Game > Language: "System language" (the desktop's locale decides), English and each shipped
// language under its own name, the choice checked. Made when the Game menu first opens, so the
// start pays nothing for it; a choice goes to `choose` as the code to store ("" for the system
// language).

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace orbolith {

class GameSession;
class Translations;

// The session's language choice spoken by `translations`: the stored choice, or the desktop's
// language when none is stored, at the session's start and at each choice.
void speakChosenLanguage(GameSession& session, Translations& translations);

class LanguageMenu {
public:
    explicit LanguageMenu(std::function<void(const std::string&)> choose);

    // Makes the submenu in `gameMenu` before `before`, once; `chosen` is checked.
    void build(QMenu* gameMenu, QAction* before, const std::string& chosen);
    // Checks the item of the stored choice.
    void check(const std::string& chosen);
    [[nodiscard]] QMenu* menu() const { return languages; }

private:
    std::function<void(const std::string&)> choose;
    QMenu* languages = nullptr; // owned by the Game menu
    std::vector<std::pair<std::string, QAction*>> items;
};

} // namespace orbolith
