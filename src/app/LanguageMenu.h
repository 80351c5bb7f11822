#pragma once
#include <QMenu>

#include <functional>

class Interaction;

// The option menu's "语言": the language files found (the program's own and
// those the user added), each under its own name, and "as the system". The
// choice goes into the settings file (SOFT_LANGUAGE, SYS_LANGUAGE) and
// applies at the next start, which the user is told; the windows are built
// in one language at start-up and are not translated twice.
class LanguageMenu : public QMenu {
    Q_OBJECT
public:
    // `ui`: the user interaction in use when the choice is made.
    LanguageMenu(std::function<Interaction&()> ui, QWidget* parent = nullptr);

    // Lists the languages found now, the one in the settings checked.
    void refill();
    // "" for the system's language, else a language file's name ("eng").
    void choose(const QString& languageName);

private:
    std::function<Interaction&()> m_ui;
};
