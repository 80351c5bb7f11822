#include "app/ExportCommands.h"

#include "app/CacheCommands.h"
#include "app/MainWindow.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "data/ExportFiles.h"
#include "database/DataCache.h"

#include <QFileDialog>

ExportCommands::ExportCommands(MainWindow& main)
    : QObject(&main)
    , m_main(main)
{
}

void ExportCommands::exportCurrentFile()
{
    DataCache* cache = m_main.cache().cache();
    const CachedFile* record = cache ? cache->current() : nullptr;
    if (!record) {
        m_main.interaction().showMessage(Msg::NoAnalysableGroups, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    if (!IsExportableKind(record->extension)) {
        m_main.interaction().showMessage(Msg::FileDoesNotMatch, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    const QString chosen = QFileDialog::getSaveFileName(&m_main, QString(), ProposedExportName(record->baseName),
        QStringLiteral("*.") + record->extension, nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    // The dialog may append the filter's ending by itself; a path typed
    // with it is kept as typed, as the instrument's archive names expect.
    QString reason;
    if (!WriteWholeFiles(
            ExportedFiles(chosen, record->extension, record->bytes, record->sideFileName(), record->instrumentId),
            &reason))
        m_main.interaction().showError(reason);
}

void ExportCommands::exportParameterImage()
{
    const QString chosen
        = QFileDialog::getSaveFileName(&m_main, QString(), QString(), QStringLiteral("BIN (*.bin)"), nullptr);
    if (chosen.isEmpty())
        return;
    const CurrentFile& file = m_main.state().file;
    QString reason;
    if (!WriteWholeFile(
            ParameterImagePath(chosen), ParameterImage(file.validBytes(), file.fileName, CurrentModel()), &reason))
        m_main.interaction().showError(reason);
}
