/*
 * Runs the main window's cache and database commands. Each command returns early unless attach()
 * has supplied the pointers it needs. It then calls the data cache, a database dialog or the
 * save-all prompts, puts the cache's current record on the pages through FileDisplay, and
 * refreshes the position bar and the command bar with updateCounters(). m_shownRecordId records
 * which cache record the pages show: showCachedFile() and showRecordTooLarge() set it and
 * showEmptyCache() resets it to 0. save() compares it with the cache's current record. Before
 * attach(), every command does nothing and both counters read 0.
 */
#include "app/CacheCommands.h"

#include "app/CachePositionBar.h"
#include "app/CommandBar.h"
#include "app/CommandHost.h"
#include "app/DataPages.h"
#include "app/FileDisplay.h"
#include "app/ProgramState.h"
#include "config/ModelRegistry.h"
#include "config/ui/Panel.h"
#include "database/DataCache.h"
#include "database/MeasurementDatabase.h"
#include "database/ui/FilterZonesDialog.h"
#include "database/ui/SaveAllDialog.h"
#include "database/ui/SaveFileDialog.h"
#include "database/ui/StoredFilesDialog.h"
#include "database/ui/WorkpiecesDialog.h"

// Only the widget references are stored here; the database and the cache arrive later through
// attach(), and both stay null until then.
CacheCommands::CacheCommands(CommandHost& host, FileDisplay& display, DataPages& pages, CommandBar& commands,
    CachePositionBar& position, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_display(display)
    , m_pages(pages)
    , m_commandBar(commands)
    , m_position(position)
{
}

void CacheCommands::attach(MeasurementDatabase* data, DataCache* cache)
{
    m_data = data;
    m_cache = cache;
    // The counters are refreshed at once, so the bar matches the new cache; attaching null
    // pointers shows 0 / 0.
    updateCounters();
}

int CacheCommands::unsavedFileCount() const
{
    return m_cache ? m_cache->unsavedCount() : 0;
}

void CacheCommands::updateCounters()
{
    // Without a cache, both the position and the count read 0; otherwise the cache's own position
    // is shown beside its count.
    const int count = m_cache ? m_cache->count() : 0;
    m_position.showPosition(m_cache ? m_cache->position() : 0, count);
    // The count goes into the command bar's state first, and showState() then applies it to the
    // buttons.
    m_commandBar.state().ShowCachedFileCount(count);
    m_commandBar.showState();
}

void CacheCommands::showCachedFile(const ShownFile& file)
{
    // A file is decoded with the model of the instrument that made it: the
    // file carries the identifier, and the program selects the model here.
    selectModelForIdentifier(currentModel(), file.instrumentId);
    // The display's state takes the bytes, name and description before decodeAndShow() is called
    // with the file name.
    ProgramState& state = m_display.state();
    state.file.assign(file.bytes);
    state.file.fileName = file.fileName;
    state.file.description = file.explain;
    // Every file shown from the cache is its current record.
    const CachedFile* rec = m_cache ? m_cache->current() : nullptr;
    // With no cache or no current record the id is 0, the same value showEmptyCache() uses for
    // "nothing shown".
    m_shownRecordId = rec ? rec->id : 0;
    m_display.decodeAndShow(file.fileName);
    updateCounters();
}

void CacheCommands::showCurrentRecord()
{
    if (!m_cache)
        return;
    // An empty optional takes the too-large path; after either path the counters are refreshed
    // here once more.
    if (const std::optional<ShownFile> f = m_cache->currentRecordToShow())
        showCachedFile(*f);
    else
        showRecordTooLarge();
    updateCounters();
}

// The data cache did not hand the current record over: it is larger than
// the received-file buffer. The user is told so.
void CacheCommands::showRecordTooLarge()
{
    const CachedFile* rec = m_cache ? m_cache->current() : nullptr;
    // With no current record nothing changes, and no message is shown.
    if (!rec)
        return;
    m_host.interaction().showMessage(Msg::FileTooLarge, Msg::WarningCaption, MessageIcon::Warning);
    // The refused record still counts as shown, so a later save() goes on to the save dialog
    // instead of showing the record again.
    m_shownRecordId = rec->id;
    ProgramState& state = m_display.state();
    // Empty bytes and an empty decoded file, so nothing of the previous file stays behind the
    // refusal; the name and note come from the record itself.
    state.file.assign({});
    state.file.fileName = rec->fullName();
    state.file.description = rec->note;
    state.shown = DecodedFile{};
    m_display.showRefusedFile(MessageTable(Msg::FileTooLarge));
}

void CacheCommands::showEmptyCache()
{
    // An empty list hides every page except page 0, which setPagesVisible() never hides.
    m_pages.setPagesVisible({});
    m_display.clearDisplay();
    m_pages.probePanel->setText(QString());
    m_display.state().file.fileName.clear();
    m_display.state().file.description.clear();
    // 0 means nothing is shown: a later save() with a current record first puts that record on
    // display.
    m_shownRecordId = 0;
    updateCounters();
}

void CacheCommands::save()
{
    if (!m_data || !m_cache)
        return;
    // The save dialog shows the panels, and the database stores the cache's
    // current record: should the two ever differ, the record is put on
    // display first and nothing is stored unseen.
    const CachedFile* rec = m_cache->current();
    if (!rec)
        return;
    // Example: the pages show record 5 while the cache's current record is 7. The first Save only
    // shows 7 and returns, and a second Save stores it.
    if (rec->id != m_shownRecordId) {
        showCurrentRecord();
        return;
    }
    // The save dialog starts from the time, file name and explanation exactly as the panels show
    // them.
    const DataPages& pages = m_pages;
    SaveFileDialog::saveCurrent(m_host.dialogParent(), *m_cache, *m_data, m_host.interaction(), pages.timePanel->text(),
        pages.fileNamePanel->text(), pages.explainPanel->text());
    updateCounters();
}

void CacheCommands::saveAll()
{
    if (!m_data || !m_cache)
        return;
    Interaction& ui = m_host.interaction();
    // With nothing unsaved, only an information message appears and no prompt is asked.
    if (m_cache->unsavedCount() == 0) {
        ui.showMessage(UserText::program("SaveAllNothing"), Msg::SaveDataCaption, MessageIcon::Information);
        return;
    }
    SaveAllWindowPrompts windowPrompts(m_host.dialogParent());
    // Prompts set by setSaveAllPrompts() replace the windowed ones; windowPrompts lives only for
    // this call.
    const SaveAllOutcome out = m_cache->saveAllUnsaved(*m_data, m_saveAllPrompts ? *m_saveAllPrompts : windowPrompts);
    // When cancelled there is no redisplay, no summary and no counter refresh.
    if (out.cancelled)
        return;
    // The shared description may have become the note of the file on display.
    if (m_cache->current())
        showCurrentRecord();
    updateCounters();
    // The summary takes the stored, already-stored and failed counts in that order. The failed
    // names and the first error are appended only when something failed, and that also turns the
    // icon into a warning.
    UserText summary = UserText::program("SaveAllSummary").arg(out.stored).arg(out.alreadyStored).arg(out.failed);
    if (out.failed > 0)
        summary = summary
            + UserText::program("SaveAllNotStored").arg(out.failedNames.join(QStringLiteral(", "))).arg(out.firstError);
    if (out.stoppedEarly)
        summary = summary + UserText::program("SaveAllStopped");
    ui.showMessage(summary, Msg::SaveDataCaption, out.failed > 0 ? MessageIcon::Warning : MessageIcon::Information);
}

void CacheCommands::recall()
{
    if (!m_data || !m_cache)
        return;
    // The counters are refreshed whether or not anything was recalled.
    const bool recalled = StoredFilesDialog::recall(m_host.dialogParent(), *m_data, *m_cache, m_host.interaction());
    updateCounters();
    if (!recalled)
        return;
    // The command bar shows the recall before the cache's current record is put on display.
    m_commandBar.state().ShowFileRecalled();
    m_commandBar.showState();
    showCurrentRecord();
}

void CacheCommands::clear()
{
    // Without a cache nothing is asked; answering No leaves the cache untouched.
    if (!m_cache || !m_host.interaction().askYesNo(Msg::ClearCacheQuestion, Msg::ConfirmCaption))
        return;
    // The cache is emptied first, so showEmptyCache() and the counters read the emptied cache.
    m_cache->empty();
    showEmptyCache();
    m_commandBar.state().ShowCacheCleared();
    m_commandBar.showState();
    updateCounters();
}

void CacheCommands::navigate(int button)
{
    // A button outside 0..3, or a cache with no current record, is ignored, so the cast to
    // NavigatorButton only ever sees the four defined values.
    if (!m_cache || button < 0 || button > 3 || !m_cache->current())
        return;
    if (const std::optional<ShownFile> f = m_cache->move(static_cast<NavigatorButton>(button)))
        showCachedFile(*f);
    else
        showRecordTooLarge();
    updateCounters();
}

void CacheCommands::editWorkpieces()
{
    // Both editors need only the database, not the cache.
    if (m_data)
        WorkpiecesDialog::run(m_host.dialogParent(), *m_data, m_host.interaction());
}

void CacheCommands::editFilterZones()
{
    if (m_data)
        FilterZonesDialog::run(m_host.dialogParent(), *m_data, m_host.interaction());
}
