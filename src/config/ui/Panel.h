#pragma once
#include <QLabel>

// A sunken text panel, as the instrument program shows results and file
// information in. Unlike a label, a panel's caption is data, never a
// translated text: the language file only gives it a hint (tool tip).
class Panel : public QLabel {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr, const QString& objectName = QString());
};
