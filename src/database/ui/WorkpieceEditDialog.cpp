/*
 * Builds the add-or-change form for a workpiece from the Fields table. Each entry of that table
 * becomes one labelled editor on one of three tab pages. The History field gets a multi-line text
 * edit; every other field gets a length-limited line edit that selects its text on focus. record()
 * collects the texts in table order. OK hands record(), the mode and, for a change, the record as
 * opened to WorkpieceStore::save. tellStoreOutcome reports the result and decides whether the
 * dialog closes.
 */
#include "database/ui/WorkpieceEditDialog.h"

#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"
#include "database/ui/StoreOutcomeMessage.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One row of the form: the editor's object name, its caption, whether it is marked required, and
// its page index (0 to 2) into PageCaptions.
struct FieldDesign {
    const char* editName;
    const char* caption;
    bool required;
    int page;
};

// A field taking the focus has its text selected, so that typing replaces
// what is there instead of adding to it.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                // After the focus change has run its course: a mouse click
                // would place the cursor and undo a selection made now.
                QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        // Returning false lets the focus event still reach the editor; the filter only adds the
        // selection.
        return false;
    }
};

// The fields in table order, their input captions and the page they sit on.
const FieldDesign Fields[WorkpieceField::Count] = {
    { "EPartID", "工件编号", true, 0 },
    { "EPartName", "工件名称", true, 0 },
    { "EMaterial", "材料", false, 0 },
    { "EHeat", "热处理状态", false, 0 },
    { "EFace", "表面粗糙度", false, 0 },
    { "EFUnit", "负责单位", false, 0 },
    { "EWUnit", "委托单位", false, 0 },
    { "ESUnit", "使用单位", false, 1 },
    { "EDiameter", "直径(mm)", true, 1 },
    { "EHeight", "高度(mm)", true, 1 },
    { "EThickness", "壁厚(mm)", false, 1 },
    { "ERongji", "容积", false, 1 },
    { "ETCTime", "投产时间", false, 1 },
    { "EDXTime", "大修时间", false, 1 },
    { "EFFCuoshi", "防腐措施", false, 2 },
    { "EJCBuwei", "检测部位", false, 2 },
    { "EJCFangfa", "检测方法", false, 2 },
    { "MLSQingkuang", "历史情况", false, 2 },
};
const char* const PageCaptions[3] = { "基本信息", "储罐信息", "扩展信息" };

} // namespace

// Only a change keeps the record it opened with; for an add, save receives nullopt.
WorkpieceEditDialog::WorkpieceEditDialog(
    WorkpieceStore& store, Interaction& ui, WorkpieceEditMode mode, const WorkpieceRecord& shown, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_ui(ui)
    , m_mode(mode)
    , m_original(mode == WorkpieceEditMode::Change ? std::optional<WorkpieceRecord>(shown) : std::nullopt)
{
    setObjectName(QStringLiteral("FormPartIU"));
    setWindowTitle(QStringLiteral("工件基本信息"));

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    QFormLayout* forms[3];
    // Three pages, one for each page value 0..2 used in Fields.
    for (int p = 0; p < 3; ++p) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(p + 1));
        forms[p] = new QFormLayout(page);
        pages->addTab(page, QString::fromUtf8(PageCaptions[p]));
    }
    // A single filter object, owned by the dialog, serves every line edit.
    auto* selectOnFocus = new SelectOnFocus(this);
    for (int f = 0; f < WorkpieceField::Count; ++f) {
        const FieldDesign& d = Fields[f];
        const QString name = QString::fromLatin1(d.editName);
        QString caption = QString::fromUtf8(d.caption);
        if (d.required)
            caption += QStringLiteral("(*)");
        auto* l = new QLabel(caption);
        // The label's name is the editor's name without its first letter, so "EPartID" gives
        // "LabelPartID".
        l->setObjectName(QStringLiteral("Label") + name.mid(1));
        QWidget* editor = nullptr;
        // edits has Count - 1 slots, so History has to be the last index for edits[f] to stay in
        // range for every other field.
        if (f == WorkpieceField::History) {
            historyEdit = new QPlainTextEdit;
            historyEdit->setPlainText(shown[f]);
            editor = historyEdit;
        } else {
            auto* e = new QLineEdit;
            // Each single-line field is capped at WorkpieceTextLimit; the history text has no cap.
            e->setMaxLength(WorkpieceTextLimit);
            e->setText(shown[f]);
            e->installEventFilter(selectOnFocus);
            edits[f] = e;
            editor = e;
        }
        editor->setObjectName(name);
        forms[d.page]->addRow(l, editor);
    }
    // When changing, the number identifies the stored record, so its field is disabled.
    edits[WorkpieceField::Number]->setEnabled(mode != WorkpieceEditMode::Change);

    auto* note = new QLabel(QStringLiteral("注:带(*)号的为必填选项."), this);
    note->setObjectName(QStringLiteral("LabelNote"));
    auto* okCancel = new OkCancelButtons(this, QStringLiteral("确定(&Y)"), QStringLiteral("取消(&C)"));
    // Only accepted is connected here, so storeRecord alone decides whether OK closes the dialog.
    connect(okCancel, &QDialogButtonBox::accepted, this, &WorkpieceEditDialog::storeRecord);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note);
    buttons->addStretch();
    buttons->addWidget(okCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    resize(420, 360);

    setWindowTitle(translateWindow(this, QStringLiteral("FormPartIU")));
}

WorkpieceRecord WorkpieceEditDialog::record() const
{
    WorkpieceRecord r;
    // The loop stops before History, so it reads only the line edits, indexes 0 to History - 1.
    for (int f = 0; f < WorkpieceField::History; ++f)
        r[f] = edits[f]->text();
    r[WorkpieceField::History] = historyEdit->toPlainText();
    return r;
}

void WorkpieceEditDialog::storeRecord()
{
    const StoreOutcome outcome = m_store.save(m_mode, record(), m_original);
    // A true result closes the dialog as accepted. An outdated outcome closes it as rejected. Any
    // other failure leaves it open so the user can correct the fields.
    if (tellStoreOutcome(m_ui, outcome))
        accept();
    else if (outcome.outdated())
        // Typing on over a record that is no longer stored would only be
        // refused again; the workpiece window reads the list anew.
        reject();
}
