#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Widgets made with the object name the language files key their caption by
// ("btnInsert.Caption", "Label1.Caption"); `text` is the caption until the
// window is translated.
QPushButton* namedButton(const QString& objectName, const QString& text, QWidget* parent);
QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent);
