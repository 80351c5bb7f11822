/*
 * Shows the workpiece numbers in a modal list. The numbers are read once from WorkpieceStore when
 * the dialog is built. OK and a double-click both pass through acceptChoice. acceptChoice accepts
 * only when a list item is both current and selected, and keeps that item's text. choose runs the
 * dialog and returns the chosen text, or an empty string on cancel.
 */
#include "database/ui/WorkpieceChoiceDialog.h"

#include "config/Interaction.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/WorkpieceStore.h"

#include <QListWidget>
#include <QVBoxLayout>

WorkpieceChoiceDialog::WorkpieceChoiceDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("FormPartSel"));
    setWindowTitle(QStringLiteral("工件选择"));

    workpieceList = new QListWidget(this);
    workpieceList->setObjectName(QStringLiteral("lsbPart"));
    workpieceList->addItems(WorkpieceStore(data).partIds());
    // The dialog opens with no current row, so the user has to pick one; OK without a pick gets
    // the warning.
    workpieceList->setCurrentRow(-1);

    auto* buttons = new OkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &WorkpieceChoiceDialog::acceptChoice);
    // A double-click goes through the same check as OK, so it cannot accept without a selection.
    connect(workpieceList, &QListWidget::itemDoubleClicked, this, &WorkpieceChoiceDialog::acceptChoice);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(workpieceList);
    layout->addWidget(buttons);
    resize(260, 300);

    setWindowTitle(translateWindow(this, QStringLiteral("FormPartSel")));
}

void WorkpieceChoiceDialog::acceptChoice()
{
    const QListWidgetItem* item = workpieceList->currentItem();
    // An item can be current without being selected, for example after a control-click deselects
    // it, so both conditions are required.
    if (!item || !item->isSelected()) {
        m_ui.showMessage(Msg::ChooseWorkpiece, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    m_chosen = item->text();
    accept();
}

QString WorkpieceChoiceDialog::choose(QWidget* parent, MeasurementDatabase& data, Interaction& ui)
{
    WorkpieceChoiceDialog dialog(data, ui, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPart() : QString();
}
