/*
 * Builds the confirmation window shown before a new cache record is stored, and wraps it in one
 * save step. saveCurrent hands confirm to the cache as a callback, so the cache decides whether
 * the question is asked at all. confirm builds the window on the stack, runs it modally and
 * reports whether it was accepted. Whatever the cache returns, its text, when there is one, is
 * shown in an information box under the save caption, and the result goes back to the caller
 * unchanged.
 */
#include "database/ui/SaveFileDialog.h"

#include "config/Interaction.h"
#include "config/ui/NamedWidgets.h"
#include "config/ui/OkCancelButtons.h"
#include "config/ui/TranslateWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

SaveFileDialog::SaveFileDialog(const QString& time, const QString& fileName, const QString& explain, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSaveData"));
    setWindowTitle(QStringLiteral("保存数据"));

    dateLabel = namedLabel(QStringLiteral("lData1"), time, this);
    fileNameLabel = namedLabel(QStringLiteral("lData2"), fileName, this);
    noteLabel = namedLabel(QStringLiteral("lData3"), explain, this);
    auto* grid = new QGridLayout;
    grid->addWidget(namedLabel(QStringLiteral("Label2"), QStringLiteral("测量日期："), this), 0, 0);
    grid->addWidget(dateLabel, 0, 1);
    grid->addWidget(namedLabel(QStringLiteral("Label3"), QStringLiteral("文件名称："), this), 1, 0);
    grid->addWidget(fileNameLabel, 1, 1);
    grid->addWidget(namedLabel(QStringLiteral("Label4"), QStringLiteral("文件说明："), this), 2, 0);
    grid->addWidget(noteLabel, 2, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new OkCancelButtons(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(QStringLiteral("Label1"), QStringLiteral("当前缓存数据"), this));
    layout->addLayout(grid);
    layout->addWidget(namedLabel(QStringLiteral("Label5"), QStringLiteral("将存入数据库"), this));
    layout->addWidget(buttons);
    setMinimumWidth(320);

    // The title set at the top is only a default; the window ends with whatever title
    // translateWindow returns for the "FormSaveData" section.
    setWindowTitle(translateWindow(this, QStringLiteral("FormSaveData")));
}

bool SaveFileDialog::confirm(QWidget* parent, const QString& time, const QString& fileName, const QString& explain)
{
    SaveFileDialog dialog(time, fileName, explain, parent);
    return dialog.exec() == QDialog::Accepted;
}

SaveResult SaveFileDialog::saveCurrent(QWidget* parent, DataCache& cache, MeasurementDatabase& data, Interaction& ui,
    const QString& time, const QString& fileName, const QString& explain)
{
    // The lambda captures by reference, which holds because the cache calls it, if at all, before
    // saveCurrentRecord returns; per the header it is asked only for a new record.
    const SaveResult result
        = cache.saveCurrentRecord(data, [&] { return confirm(parent, time, fileName, explain); });
    // An empty text means the result needs no word to the user, so no box appears.
    if (const UserText told = saveResultText(result); !told.isEmpty())
        ui.showMessage(told, Msg::SaveDataCaption, MessageIcon::Information);
    return result;
}
