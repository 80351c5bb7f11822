/*
 * Makes a button or label owned by `parent` and sets its object name at once, so that
 * translateWindow can find its caption by that name.
 */
#include "config/ui/NamedWidgets.h"

#include <QLabel>
#include <QPushButton>

QPushButton* namedButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

QLabel* namedLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}
