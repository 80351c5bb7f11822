/*
 * Builds the template-type dialog with one radio button per template caption and OK/Cancel
 * buttons. ask() returns the index of the checked button only when OK was pressed.
 * PrintPromptDialogs answers the print command's two questions by forwarding to a print-mode
 * dialog and a template dialog that it holds by reference, so their selections carry over from one
 * print to the next.
 */
#include "reports/ui/TemplateDialog.h"

#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "reports/ui/PrintModeDialog.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TemplateDialog::TemplateDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelectMB"));
    setWindowTitle(QStringLiteral("模板类型选择"));
    auto* v = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("请选择打印模板："), this);
    label->setObjectName(QStringLiteral("Label1"));
    v->addWidget(label);
    // The captions are in screen order, and each one's index is the value that ask() returns.
    const char* const captions[TemplateOptionCount] = { "通用模板", "支柱瓷绝缘子超声波检测记录", "瓷套超声波检测记录",
        "支柱瓷绝缘子超声波检测报告", "瓷套超声波检测报告" };
    for (int i = 0; i < TemplateOptionCount; ++i) {
        options[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        // The names are numbered from 1, RadioButton1 to RadioButton5, while the index starts at
        // 0.
        options[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        v->addWidget(options[i]);
    }
    // The first, general option is preselected, so exactly one option is checked from the start.
    options[0]->setChecked(true);
    auto* buttons = new OkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_confirmed = true;
        accept();
    });
    v->addWidget(buttons);
    setWindowTitle(translateWindow(this, objectName()));
}

int TemplateDialog::selectedOption() const
{
    // This returns the first checked index, or 0 if none is checked.
    for (int i = 0; i < TemplateOptionCount; ++i)
        if (options[i]->isChecked())
            return i;
    return 0;
}

std::optional<int> TemplateDialog::ask()
{
    // The flag is reset first, so an earlier OK cannot make a later Cancel look confirmed.
    m_confirmed = false;
    exec();
    if (!m_confirmed)
        return std::nullopt;
    return selectedOption();
}

// Both methods forward to dialogs held by reference, which must outlive this object.
std::optional<ReportMode> PrintPromptDialogs::chooseMode()
{
    return m_mode.ask();
}

std::optional<int> PrintPromptDialogs::chooseTemplate()
{
    return m_templates.ask();
}
