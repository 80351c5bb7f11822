#pragma once
#include <QString>

class QWidget;
class QFont;

// Translates a window from the language file: captions of labels, tab pages,
// group boxes, check boxes and radio buttons; hints of panels; captions and
// hints of buttons and menu items; titles of chart series. Sets the window's
// font for the language. Returns the translated window caption (key
// "<windowName>.Caption"); the window decides when to show it.
QString TranslateWindow(QWidget* window, const QString& windowName, const QString& languageName);
QString TranslateWindow(QWidget* window, const QString& windowName); // the chosen language

// The family to use for a wanted font: the font itself when it is installed,
// else an installed font of the same script; empty to keep the default.
QString ResolveFontFamily(const QString& wanted, const QString& languageName);
