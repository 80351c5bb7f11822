/*
 * Builds the print-mode dialog, with a label, two radio buttons and OK/Cancel buttons, and reports
 * the user's choice through ask(). ask() clears the confirmation flag and runs the dialog modally.
 * It returns the checked mode only if the OK handler set the flag on the way out. The radio
 * buttons keep their state between calls, so a dialog that is reused offers the last choice again.
 */
#include "reports/ui/PrintModeDialog.h"

#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

PrintModeDialog::PrintModeDialog(QWidget* parent)
    : QDialog(parent)
{
    // translateWindow at the end uses the object name as its key, so the name must be set first.
    setObjectName(QStringLiteral("FormReportMB"));
    setWindowTitle(QStringLiteral("打印模式"));
    auto* v = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("请选择打印模式："), this);
    label->setObjectName(QStringLiteral("Label1"));
    quickOption = new QRadioButton(QStringLiteral("快速打印(QRP)"), this);
    quickOption->setObjectName(QStringLiteral("RadioButton1"));
    spreadsheetOption = new QRadioButton(QStringLiteral("模板编辑(EXCEL)"), this);
    spreadsheetOption->setObjectName(QStringLiteral("RadioButton2"));
    // Both buttons share a parent, so Qt keeps them mutually exclusive and one is always checked.
    quickOption->setChecked(true);
    auto* buttons = new OkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Only this OK path sets the flag, so any other way of closing counts as no choice.
        m_confirmed = true;
        accept();
    });
    v->addWidget(label);
    v->addWidget(quickOption);
    v->addWidget(spreadsheetOption);
    v->addWidget(buttons);
    // Translated once, when made.
    setWindowTitle(translateWindow(this, objectName()));
}

ReportMode PrintModeDialog::selectedMode() const
{
    // Any state other than the spreadsheet option checked counts as Quick.
    return spreadsheetOption->isChecked() ? ReportMode::Spreadsheet : ReportMode::Quick;
}

std::optional<ReportMode> PrintModeDialog::ask()
{
    // The flag is reset first, so an OK from an earlier call cannot confirm a later Cancel.
    m_confirmed = false;
    exec();
    if (!m_confirmed)
        return std::nullopt;
    return selectedMode();
}
