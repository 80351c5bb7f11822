#include "database/ui/WorkpieceChoiceDialog.h"

#include "config/Interaction.h"
#include "config/ui/TranslateWindow.h"
#include "database/DatabaseMessages.h"
#include "database/WorkpieceStore.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

WorkpieceChoiceDialog::WorkpieceChoiceDialog(MeasurementDatabase& data, Interaction& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_ui(ui)
{
    setObjectName(QStringLiteral("FormPartSel"));
    setWindowTitle(QStringLiteral("工件选择"));

    workpieceList = new QListWidget(this);
    workpieceList->setObjectName(QStringLiteral("lsbPart"));
    workpieceList->addItems(WorkpieceStore(data, ui).partIds());
    workpieceList->setCurrentRow(-1);

    auto* btnYes = new QPushButton(QStringLiteral("确定"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setDefault(true);
    auto* btnNo = new QPushButton(QStringLiteral("取消"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    connect(btnYes, &QPushButton::clicked, this, &WorkpieceChoiceDialog::acceptChoice);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(workpieceList, &QListWidget::itemDoubleClicked, this, &WorkpieceChoiceDialog::acceptChoice);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(workpieceList);
    layout->addLayout(buttons);
    resize(260, 300);

    setWindowTitle(TranslateWindow(this, QStringLiteral("FormPartSel")));
}

void WorkpieceChoiceDialog::acceptChoice()
{
    const QListWidgetItem* item = workpieceList->currentItem();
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
