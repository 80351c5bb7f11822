/*
 * Builds the button row as a child of the dialog, with two named buttons in the accept and reject
 * roles. Only rejected() is wired, so the dialog keeps control of what OK does.
 */
#include "config/ui/OkCancelButtons.h"

#include "config/ui/NamedWidgets.h"

#include <QDialog>
#include <QPushButton>

OkCancelButtons::OkCancelButtons(QDialog* dialog, const QString& okText, const QString& cancelText)
    : QDialogButtonBox(dialog)
{
    m_ok = namedButton(QStringLiteral("btnYes"), okText, this);
    m_cancel = namedButton(QStringLiteral("btnNo"), cancelText, this);
    addButton(m_ok, QDialogButtonBox::AcceptRole);
    addButton(m_cancel, QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    connect(this, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}
