#pragma once
#include "config/Interaction.h"

#include <QString>

class QWidget;

// What a command of the main window needs of the window around it to speak
// to the user: the message boxes (the interaction in force, which tests
// replace with scripted answers while the commands live), the status bar's
// panels, and the window its dialogs belong to, with the companion windows
// kept at that window's right edge. The main window implements it.
class CommandHost {
public:
    virtual ~CommandHost() = default;

    virtual Interaction& interaction() = 0;
    // The status bar: the connection, the progress of the exchange under
    // way ("" empties it), and the instrument or company.
    virtual void setConnectionPanel(const QString& text) = 0;
    virtual void setProgressPanel(const QString& text) = 0;
    virtual void setInfoPanel(const QString& text) = 0;

    // The parent of the commands' dialogs and windows.
    virtual QWidget* dialogParent() = 0;
    // A window placed at the main window's right edge, and kept there as the
    // main window moves.
    virtual void addCompanionWindow(QWidget* w) = 0;
    virtual void placeCompanionWindow(QWidget* w) const = 0;
};
