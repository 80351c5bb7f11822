#pragma once
#include <QString>

class QWidget;
class QFont;
class LanguageFile;

// Translates a window from the language file: captions of labels, tab pages,
// group boxes, check boxes and radio buttons; hints of panels; captions and
// hints of buttons and menu items; titles of chart series. Sets the window's
// font for the language. Returns the translated window caption (key
// "<windowName>.Caption"); the window decides when to show it.
QString translateWindow(QWidget* window, const QString& windowName, const QString& languageName);
QString translateWindow(QWidget* window, const QString& windowName); // the chosen language
// The same with a language file the caller has already opened (a window that
// reads further keys of its own opens the file once).
QString translateWindow(
    QWidget* window, const QString& windowName, const LanguageFile& file, const QString& languageName);

// The family to use for a wanted font: the font itself when it is installed,
// else an installed font of the same script; empty to keep the default.
QString resolveFontFamily(const QString& wanted, const QString& languageName);
