/*
 * Shows the group rows or the value rows of one analysed run in an editable grid, and writes each
 * accepted cell edit to AnalysisTables before the model's own copy changes. Each model loads its
 * rows once, in its constructor, from tables.groups(fileId) or tables.values(fileId), and then
 * serves them from that local list. Its setData checks the typed text and asks the database to
 * store it. Only if that succeeds does it update the list and emit dataChanged.
 * AnalysisTableWindow builds one of the two models according to Kind, gives it headings translated
 * under the window's object name, and filters the view's Enter key so that Enter moves one column
 * to the right.
 */
#include "thickness/ui/AnalysisTableWindows.h"

#include "config/Language.h"
#include "config/ui/TranslateWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The group table's columns in order, with their designed headings.
enum GroupColumn {
    PartID,
    Date,
    FileID,
    GroupNo,
    Operator,
    DataCount,
    Direction,
    Span,
    Period,
    XVelocity,
    YVelocity,
    Mtlvel,
    Values,
    Explain,
    XStart,
    YStart,
    // Not a column but the count: it sizes GroupHeadings and is returned by columnCount, so new
    // columns must go above it, in the same order as GroupHeadings.
    GroupColumnCount
};
// Indexed by GroupColumn, so the n-th heading must stay at the n-th enum position; these are the
// texts used when the language file has no translation.
constexpr const char* GroupHeadings[GroupColumnCount]
    = { "工件号", "测量日期", "文件号", "段号", "操作者", "厚度值个数", "运动方向", "测量间距", "测量周期", "X方向速度",
          "Y方向速度", "声速", "厚度数据", "补充说明", "起点X向偏移", "起点Y向偏移" };

// Headings in ValueTableModel's column order: X, Y, then the editable thickness in column 2.
constexpr const char* ValueHeadings[3] = { "X坐标", "Y坐标", "测量值" };

// These are the columns setData can parse; a column added here without its own case in setData
// lands in the integer branch, matches no field and stores the row unchanged.
bool editableGroupColumn(int c)
{
    return c == Direction || c == Span || c == Period || c == XVelocity || c == YVelocity || c == Mtlvel || c == XStart
        || c == YStart;
}

// Looks up each heading as the Caption of key Column<i> under the window's name, e.g. Column3 for
// the fourth heading; a missing entry falls back to designed[i].
QStringList translatedHeadings(const char* const* designed, int n, const QString& window)
{
    // The language file is opened once per call and shared by all n lookups.
    const LanguageFile lf(LanguageName());
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << lf.translation(
            window, QStringLiteral("Column%1").arg(i), QStringLiteral("Caption"), QString::fromUtf8(designed[i]));
    return out;
}

} // namespace

// The rows are copied here once; the grid shows changes made elsewhere in the database only in a
// newly built model.
GroupTableModel::GroupTableModel(AnalysisTables& tables, int fileId, QObject* parent)
    : QAbstractTableModel(parent)
    , m_tables(tables)
    , m_rows(tables.groups(fileId))
{
}

void GroupTableModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    // Only the horizontal header changes; headerData returns an empty string for any section
    // beyond the list, e.g. when too few headings are passed.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, GroupColumnCount - 1);
}

int GroupTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children, as Qt's table models expect.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GroupTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : GroupColumnCount;
}

QVariant GroupTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant GroupTableModel::data(const QModelIndex& index, int role) const
{
    // Display and edit return the same value, so an editor opens on the text as shown.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const AnalysisGroupRow& g = m_rows[index.row()];
    switch (index.column()) {
    case PartID:
        return g.partId;
    case Date:
        return g.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FileID:
        return g.fileId;
    case GroupNo:
        return g.groupNumber;
    case Operator:
        return g.operatorName;
    case DataCount:
        return g.valueCount;
    case Direction:
        return g.direction;
    case Span:
        return g.span;
    case Period:
        return g.period;
    case XVelocity:
        return g.xVelocity;
    case YVelocity:
        return g.yVelocity;
    case Mtlvel:
        return g.materialVelocity;
    case Values:
        // The raw value bytes are not shown, only their count, e.g. "(480 B)" for 480 bytes.
        return QStringLiteral("(%1 B)").arg(g.bytes.size());
    case Explain:
        return g.note;
    case XStart:
        return g.xStart;
    case YStart:
        return g.yStart;
    }
    return {};
}

Qt::ItemFlags GroupTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editableGroupColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GroupTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !editableGroupColumn(index.column()))
        return false;
    // Works on a copy, so an edit that fails to parse or that the database refuses leaves m_rows
    // as it was.
    AnalysisGroupRow g = m_rows[index.row()];
    const QString text = value.toString().trimmed();
    bool ok = true;
    switch (index.column()) {
    case Direction:
        // Direction is free text of 1 to 50 characters after trimming; an empty or longer entry is
        // refused outright.
        if (text.isEmpty() || text.size() > 50)
            return false;
        g.direction = text;
        break;
    case Period:
        g.period = text.toDouble(&ok);
        ok = ok && std::isfinite(g.period);
        break;
    default: {
        // Every other editable column holds an integer: "12.5" fails toInt, ok becomes false, and
        // nothing is stored.
        const int n = text.toInt(&ok);
        // field and columns are parallel lists: the i-th pointer is the field of the i-th column,
        // so both must keep the same order.
        int* field[] = { &g.span, &g.xVelocity, &g.yVelocity, &g.materialVelocity, &g.xStart, &g.yStart };
        const int columns[] = { Span, XVelocity, YVelocity, Mtlvel, XStart, YStart };
        for (int i = 0; i < 6; ++i)
            if (columns[i] == index.column())
                *field[i] = n;
    }
    }
    // The database is asked before the local row changes, so the grid only ever shows what was
    // stored.
    if (!ok || !m_tables.updateGroup(g))
        return false;
    m_rows[index.row()] = g;
    Q_EMIT dataChanged(index, index);
    return true;
}

// fileId is kept because setThickness needs it together with each value's id.
ValueTableModel::ValueTableModel(AnalysisTables& tables, int fileId, QObject* parent)
    : QAbstractTableModel(parent)
    , m_tables(tables)
    , m_fileId(fileId)
    , m_rows(tables.values(fileId))
{
}

void ValueTableModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
    // Sections 0 to 2: X, Y and thickness.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 2);
}

int ValueTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ValueTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headings.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant ValueTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const AnalysisValueRow& v = m_rows[index.row()];
    // Column 0 is x, column 1 is y, and any other column is the thickness.
    const double n = index.column() == 0 ? v.x : index.column() == 1 ? v.y : v.thickness;
    // Fifteen significant digits instead of the default six, so a value such as 12.3456789 is not
    // shown rounded to 12.3457.
    return QString::number(n, 'g', 15);
}

Qt::ItemFlags ValueTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the thickness can be edited; X and Y stay as analysed.
    if (index.isValid() && index.column() == 2)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ValueTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() != 2)
        return false;
    bool ok = false;
    const double t = value.toString().trimmed().toDouble(&ok);
    // A reference into m_rows, written only after setThickness has succeeded.
    AnalysisValueRow& v = m_rows[index.row()];
    // "inf" and "nan" read as numbers, but no gauge measures them.
    if (!ok || !std::isfinite(t) || !m_tables.setThickness(m_fileId, v.id, t))
        return false;
    v.thickness = t;
    Q_EMIT dataChanged(index, index);
    return true;
}

AnalysisTableWindow::AnalysisTableWindow(Kind kind, AnalysisTables& tables, int fileId, QWidget* parent)
    : QDialog(parent)
{
    const bool groups = kind == Kind::Groups;
    // These object names are the keys for both the title's translation and the column headings in
    // the language file.
    setObjectName(groups ? QStringLiteral("FormAutoThickData") : QStringLiteral("FormAutoThickValue"));
    setWindowTitle(groups ? QStringLiteral("自动厚度值管理") : QStringLiteral("自动厚度值调整"));
    auto* v = new QVBoxLayout(this);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("sbtClose"));
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setToolTip(QStringLiteral("关闭"));
    v->addWidget(close);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("DBGrid1"));
    if (groups) {
        auto* model = new GroupTableModel(tables, fileId, this);
        // objectName() was set above, so the headings are looked up under the same window name as
        // the title.
        model->setHeadings(translatedHeadings(GroupHeadings, GroupColumnCount, objectName()));
        m_model = model;
    } else {
        auto* model = new ValueTableModel(tables, fileId, this);
        model->setHeadings(translatedHeadings(ValueHeadings, 3, objectName()));
        m_model = model;
    }
    m_view->setModel(m_model);
    m_view->verticalHeader()->setDefaultSectionSize(20);
    // AnyKeyPressed lets typing start an edit directly in the current cell.
    m_view->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The dialog sees the view's key presses first; see eventFilter.
    m_view->installEventFilter(this);
    v->addWidget(m_view, 1);
    auto* hint = new QLabel(QStringLiteral("数据记录修改完成后，请按回车键确认........"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    v->addWidget(hint);
    // Closing accepts the dialog; each edit has already been stored cell by cell, so there is
    // nothing left to commit here.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    setWindowTitle(translateWindow(this, objectName()));
    // The group table has sixteen columns and the value table three, hence the two widths.
    resize(groups ? 900 : 420, 480);
}

// Enter confirms the cell and moves one column to the right, as the
// instruments' users are used to from their spreadsheet tables.
bool AnalysisTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex at = m_view->currentIndex();
            // At the last column the current cell stays where it is.
            if (at.isValid() && at.column() + 1 < m_model->columnCount())
                m_view->setCurrentIndex(at.siblingAtColumn(at.column() + 1));
            // The key is consumed either way, so the view never handles Enter itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
