/*
 * Makes a sunken, centred label at least 20 pixels high, named only when a name is passed.
 */
#include "config/ui/Panel.h"

Panel::Panel(QWidget* parent, const QString& objectName)
    : QLabel(parent)
{
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(20);
}
