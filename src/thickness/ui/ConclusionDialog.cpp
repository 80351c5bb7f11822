/*
 * Edits a run's conclusion text in a small dialog and stores it through AnalysisTables when OK is
 * pressed. The memo opens on the current text made into one line, and a textChanged handler cuts
 * it to MaximumLength characters as it is typed. store() joins the lines, checks that the run
 * still has group rows, and writes the text with setExplain. On success it reads the stored text
 * back and emits conclusionStored, and only then is the dialog accepted.
 */
#include "thickness/ui/ConclusionDialog.h"

#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "database/AnalysisTables.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ConclusionDialog::ConclusionDialog(
    AnalysisTables& tables, Interaction& ui, int fileId, const QString& current, QWidget* parent)
    : QDialog(parent)
    , m_tables(tables)
    , m_ui(ui)
    , m_fileId(fileId)
{
    setObjectName(QStringLiteral("FormAutoThickFX"));
    setWindowTitle(QStringLiteral("自动厚度检测分析结论"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* v = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("请在此添加分析结论！"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_memo = new QPlainTextEdit(asOneLine(current), this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    // The column holds a memo, but the instruments' reports print one line:
    // longer texts are cut as they are typed.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = m_memo->toPlainText();
        if (t.size() > MaximumLength) {
            // The blocker stops setPlainText from firing textChanged again and re-entering this
            // handler.
            const QSignalBlocker block(m_memo);
            m_memo->setPlainText(t.left(MaximumLength));
            // setPlainText puts the cursor at the start; this moves it back to the end, where
            // typing continues.
            m_memo->moveCursor(QTextCursor::End);
        }
    });
    auto* buttons = new OkCancelButtons(this, QStringLiteral("确定(&Y)"), QStringLiteral("取消(&C)"));
    v->addWidget(label);
    v->addWidget(m_memo);
    v->addWidget(buttons);
    // accepted goes to store rather than straight to accept, so a failed store leaves the dialog
    // open with the text still in it.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (store())
            accept();
    });
    setWindowTitle(translateWindow(this, objectName()));
    resize(420, 220);
}

QString ConclusionDialog::asOneLine(const QString& text)
{
    // Trimming comes first, so breaks at either end go with the spaces; the removals then join
    // inner lines with no space, so "a\nb" becomes "ab".
    QString t = text.trimmed();
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

bool ConclusionDialog::store()
{
    const QString text = asOneLine(m_memo->toPlainText());
    // A run without group rows has nowhere to keep the conclusion, since it is stored on the group
    // rows.
    if (m_tables.groups(m_fileId).isEmpty()) {
        m_ui.showMessage(UserText::program("RunDeleted"), Msg::InformationCaption, MessageIcon::Information);
        return false;
    }
    if (!m_tables.setExplain(m_fileId, text)) {
        m_ui.showMessage(UserText::program("ConclusionNotStored"), Msg::InformationCaption, MessageIcon::Warning);
        return false;
    }
    // Reads back what the database now holds, so storedText and the signal carry the stored form
    // rather than the typed one.
    m_stored = m_tables.explain(m_fileId);
    Q_EMIT conclusionStored(m_fileId, m_stored);
    return true;
}
