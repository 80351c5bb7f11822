/*
 * Runs the commands that write into the instrument or copy its screen. Each public command first
 * checks that the link is connected and idle, then asks the user for what it needs and starts one
 * of the link's exchanges. The link's signals, wired in the constructor, come back to the private
 * slots, which update the host's progress panel and the shared progress window and put the outcome
 * into a message box. The progress window also serves downloads, so a firmware upgrade saves its
 * title in m_progressTitle and marks itself with m_progressShown, and uploadFinished gives both
 * back. When the connection drops, the keypad windows and the threshold dialog are closed.
 */
#include "app/InstrumentCommands.h"

#include "app/CommandHost.h"
#include "app/FileDisplay.h"
#include "app/LocalDataCommands.h"
#include "app/ProgramState.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
#include "config/RegularFile.h"
#include "database/DataCache.h"
#include "display/ScreenCopyImage.h"
#include "link/InstrumentLink.h"
#include "link/UploadImage.h"
#include "link/ui/DownloadProgressDialog.h"
#include "link/ui/DownloadWindows.h"
#include "link/ui/FileListDialog.h"
#include "link/ui/KeypadWindow.h"
#include "link/ui/OnlineThresholdDialog.h"
#include "link/ui/ScreenCopyWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QProgressBar>

InstrumentCommands::InstrumentCommands(
    CommandHost& host, FileDisplay& display, InstrumentLink& link, DataCache& cache, DownloadWindows& windows)
    : m_host(host)
    , m_display(display)
    , m_link(link)
    , m_cache(cache)
    , m_windows(windows)
    , m_copyWindow(new ScreenCopyWindow(host.interaction(), host.dialogParent()))
{
    ScreenCopy& copy = link.screenCopy();
    // The bar gets pageTotal - 1 steps, and the progressed handler steps only for pages 1 to
    // pageTotal - 1. With pageTotal 5 that is 4 steps, taken at pages 1, 2, 3 and 4, so the bar
    // ends exactly full.
    connect(&copy, &ScreenCopy::pagesAnnounced, this, [this](int pageTotal) { m_windows.showProgress(pageTotal - 1); });
    connect(&copy, &ScreenCopy::progressed, this, [this](const TransferProgress& p) {
        m_host.setProgressPanel(MessageTable(Msg::Transferring) + QLatin1Char(' ') + QString::number(p.page)
            + QLatin1Char('/') + QString::number(p.pageTotal));
        if (p.page >= 1 && p.page < p.pageTotal)
            m_windows.stepProgress();
    });
    connect(&copy, &ScreenCopy::finished, this, &InstrumentCommands::screenCopyFinished);
    // The upgrade command only asks the instrument to identify itself; the file dialog opens in
    // upgradeIdentified once that answer arrives.
    connect(&link.connection(), &Connection::upgradeIdentified, this, &InstrumentCommands::upgradeIdentified);
    connect(&link.upload(), &Upload::progressed, this, &InstrumentCommands::uploadProgressed);
    connect(&link.upload(), &Upload::finished, this, &InstrumentCommands::uploadFinished);
    connect(&link.thresholdWrite(), &ThresholdWrite::finished, this, &InstrumentCommands::thresholdsFinished);
    RemoteKeypad& keypad = link.keypad();
    // Each key sent shows "transferring" until keyFinished replaces it with the acknowledgement or
    // a doubt.
    connect(&keypad, &RemoteKeypad::keySent, this,
        [this](int) { m_host.setProgressPanel(MessageTable(Msg::Transferring)); });
    connect(&keypad, &RemoteKeypad::keyFinished, this, &InstrumentCommands::keyFinished);
    connect(&keypad, &RemoteKeypad::refreshFinished, this, &InstrumentCommands::keypadScreenArrived);
    // The progress window's cancel reaches whichever transfer is under way.
    connect(&windows, &DownloadWindows::downloadCancelled, &copy, &ScreenCopy::cancel);
    // stopUploadAsked returns at once unless an upload is active, so cancelling a screen copy does
    // not reach an idle upload.
    connect(&windows, &DownloadWindows::downloadCancelled, this, &InstrumentCommands::stopUploadAsked);
    connect(&link.connection(), &Connection::stateChanged, this, [this](ConnectionState state) {
        // Every other state leaves the windows open; only a finished disconnect closes them.
        if (state == ConnectionState::Disconnected)
            closeInstrumentWindows();
    });
}

InstrumentCommands::~InstrumentCommands() = default;

void InstrumentCommands::copyScreen()
{
    // Returns without a word when not connected or while a copy is running, so a second click
    // never starts a second copy.
    if (m_link.connection().state() != ConnectionState::Connected || m_link.screenCopy().active())
        return;
    m_host.setProgressPanel(MessageTable(Msg::Transferring));
    // When start refuses, the "transferring" text set just above is cleared so the panel does not
    // keep it.
    if (!m_link.screenCopy().start())
        m_host.setProgressPanel(QString());
}

void InstrumentCommands::screenCopyFinished(const ScreenCopyResult& result)
{
    // The progress window closes for every outcome, including the silent ones below.
    m_windows.closeProgress();
    Interaction& ui = m_host.interaction();
    switch (result.outcome) {
    case ScreenCopyOutcome::Complete:
        // m_copyWindow is a QPointer: if the host has deleted the window, the picture is dropped
        // but the completion message still appears.
        if (m_copyWindow)
            m_copyWindow->showPicture(screenCopyImage(result.pixels, m_link.session().connectedModel));
        ui.showMessage(Msg::TransferComplete, Msg::InformationCaption, MessageIcon::Information);
        break;
    case ScreenCopyOutcome::Empty:
        ui.showMessage(Msg::NothingToTransfer, Msg::InformationCaption, MessageIcon::Information);
        break;
    case ScreenCopyOutcome::TooLarge:
        ui.showMessage(Msg::FileTooLarge, Msg::TransferErrorCaption, MessageIcon::Error);
        break;
    case ScreenCopyOutcome::NoAnswer:
        ui.showMessage(Msg::TransferFailed, Msg::TransferErrorCaption, MessageIcon::Error);
        break;
    // These outcomes get no message here.
    case ScreenCopyOutcome::Cancelled:
    case ScreenCopyOutcome::PortLost:
    case ScreenCopyOutcome::LinkBusy:
        break;
    }
    // The panel is emptied after any outcome.
    m_host.setProgressPanel(QString());
}

void InstrumentCommands::upgradeFirmware()
{
    // Same guard as copyScreen, but on the upload: one upload at a time.
    if (m_link.connection().state() != ConnectionState::Connected || m_link.upload().active())
        return;
    // The instrument is asked who it is once more; the rest follows its answer.
    m_link.connection().identifyForUpgrade();
}

namespace {

// An instrument address as its memory map writes it: 0x and six hex digits.
QString addressText(quint32 address)
{
    // Example: 0x1F00 gives "1f00", then "1F00", then "001F00", then "0x001F00". rightJustified
    // does not truncate, so an address wider than six digits keeps all its digits.
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

// Why an upgrade file is refused, in the user's words; nothing was sent.
UserText upgradeRefusal(UploadImage::Refusal refusal, const QString& path, qint64 size, quint32 address)
{
    // Only the four refusals that have their own text get the path and numbers; every other value
    // falls through to the general "does not match" message.
    switch (refusal) {
    case UploadImage::Refusal::Empty:
        return UserText::program("UpgradeFileEmpty").arg(path);
    case UploadImage::Refusal::NoTrailer:
        return UserText::program("UpgradeFileNoTrailer").arg(path).arg(size);
    case UploadImage::Refusal::TooLarge:
        // This message quotes the instrument's limit, BufferSize, rather than the file's own size.
        return UserText::program("UpgradeFileTooLarge").arg(path).arg(qint64(UploadImage::BufferSize));
    case UploadImage::Refusal::BeyondAddresses:
        return UserText::program("UpgradeBeyondAddresses").arg(path).arg(addressText(address)).arg(size);
    case UploadImage::Refusal::None:
    case UploadImage::Refusal::NotParameterSet:
    case UploadImage::Refusal::OtherScreenKind:
    case UploadImage::Refusal::NotSetOfModel:
        break;
    }
    return UserText(Msg::FileDoesNotMatch);
}

} // namespace

void InstrumentCommands::upgradeIdentified()
{
    Interaction& ui = m_host.interaction();
    // A chooser set by setUpgradeFileChooser replaces the dialog; the dialog's filter matches
    // names ending in "up".
    const QString path = m_chooseUpgradeFile
        ? m_chooseUpgradeFile()
        : QFileDialog::getOpenFileName(m_host.dialogParent(), QString(), QString(), QStringLiteral("update (*up)"));
    // An empty path means the user chose no file; nothing is sent.
    if (path.isEmpty())
        return;
    QFile file;
    QString systemReason;
    // The open status is turned into the local-read status, so upgrade files get the same wording
    // as locally read data files.
    if (const FileReadStatus status = openRegularFile(file, path, &systemReason); status != FileReadStatus::Read) {
        ui.showMessage(
            localReadProblem(path, localReadStatusOf(status), systemReason), Msg::WarningCaption, MessageIcon::Error);
        return;
    }
    // The file is checked before the question, so that the question can
    // name what it holds. Never more than the instrument takes is read: one
    // byte past it is enough to refuse.
    const qint64 size = file.size();
    const QByteArray bytes = file.read(UploadImage::BufferSize + 1);
    UploadImage::Refusal refusal;
    const UploadImage image = UploadImage::firmware(bytes, &refusal);
    if (refusal != UploadImage::Refusal::None) {
        // The start address is taken from the bytes read; only the BeyondAddresses message uses
        // it.
        ui.showMessage(upgradeRefusal(refusal, path, size, UploadImage::firmwareStartAddress(bytes)),
            Msg::WarningCaption, MessageIcon::Warning);
        return;
    }
    const LinkSession& session = m_link.session();
    const UserText question = UserText(Msg::UpgradeQuestion)
        + UserText::program("UpgradeDetails")
              .arg(path)
              .arg(qint64(image.size()))
              .arg(addressText(image.address()))
              .arg(image.blockCount())
              .arg(session.connectedModel.designation)
              .arg(session.instrumentId);
    // Answering no leaves the instrument untouched.
    if (!ui.askYesNo(question, Msg::ConfirmCaption))
        return;
    // If start refuses, no progress window is shown and m_progressShown stays false.
    if (!m_link.upload().start(image))
        return;
    DownloadProgressDialog* window = m_windows.progressWindow();
    m_windows.showProgress(image.blockCount());
    // The title is saved before it is replaced, so uploadFinished can give it back.
    m_progressTitle = window->windowTitle();
    window->setWindowTitle(programText("UpgradingFirmware"));
    showUpgradeProgress(0, image.blockCount());
    // Set only after a successful start; uploadProgressed and uploadFinished read it to tell an
    // upgrade from a parameter upload.
    m_progressShown = true;
}

void InstrumentCommands::showUpgradeProgress(int block, int blockCount)
{
    QProgressBar* bar = m_windows.progressWindow()->pageProgress;
    bar->setValue(block);
    // qMax turns the starting block 0 into "1 of N". Example: with 40 blocks, the bar's value is 0
    // while its text reads block 1 of 40.
    bar->setFormat(programText("UpgradeBlockOf").arg(qMax(1, block)).arg(blockCount));
}

void InstrumentCommands::stopUploadAsked()
{
    Upload& upload = m_link.upload();
    if (!upload.active())
        return;
    // Only a firmware upload asks first; a parameter-set upload is cancelled at once. If the user
    // answers no, the upgrade goes on.
    if (upload.image().target() == UploadImage::Target::Firmware
        && !m_host.interaction().askYesNo(UserText::program("StopUpgradeQuestion"), Msg::ConfirmCaption))
        return;
    upload.cancel();
}

void InstrumentCommands::closeInstrumentWindows()
{
    // data() is null for a layout never opened or a window already deleted, and such entries are
    // skipped.
    for (KeypadWindow* window : { m_channelKeypad.data(), m_arrowKeypad.data() })
        if (window) {
            // Not deleted at once: the disconnect may come from inside one of its own clicks.
            window->hide();
            window->deleteLater();
        }
    if (m_thresholdDialog)
        m_thresholdDialog->reject();
}

void InstrumentCommands::uploadParameterSet()
{
    if (m_link.connection().state() != ConnectionState::Connected || m_link.upload().active())
        return;
    Interaction& ui = m_host.interaction();
    const CachedFile* record = m_cache.current();
    // Starting from NotParameterSet means that with no current record the user gets the same "does
    // not match" message as for a wrong file.
    UploadImage::Refusal refusal = UploadImage::Refusal::NotParameterSet;
    UploadImage image;
    QString reason;
    if (record)
        image = UploadImage::parameterSet(
            record->fullName(), record->bytes, record->instrumentId, m_link.session().instrumentId, &refusal, &reason);
    if (refusal != UploadImage::Refusal::None) {
        // A set that is not laid out as the connected model's also says how it differs.
        UserText text(Msg::FileDoesNotMatch);
        if (refusal == UploadImage::Refusal::NotSetOfModel)
            text = text + UserText::value(QLatin1Char(' ') + reason);
        ui.showMessage(text, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    if (!ui.askYesNo(Msg::UploadParameterSetQuestion, Msg::ConfirmCaption))
        return;
    // False marks a parameter upload: only the panel shows its steps, not the progress window.
    m_progressShown = false;
    m_link.upload().start(image);
}

void InstrumentCommands::uploadProgressed(const UploadProgress& progress)
{
    m_host.setProgressPanel(
        MessageTable(Msg::Transferring) + QLatin1Char(' ') + QString::number(progress.step) + QStringLiteral("/6"));
    if (m_progressShown && progress.step == 1)
        showUpgradeProgress(progress.block + 1, progress.blockCount);
}

void InstrumentCommands::uploadFinished(const UploadResult& result)
{
    // Read before the reset below; it decides the wording of the outcome messages.
    const bool upgrade = m_progressShown;
    if (upgrade) {
        // The window serves downloads again, with its own title and count.
        m_windows.closeProgress();
        DownloadProgressDialog* window = m_windows.progressWindow();
        window->setWindowTitle(m_progressTitle);
        // resetFormat gives the bar back its default text in place of the block count.
        window->pageProgress->resetFormat();
    }
    m_progressShown = false;
    m_host.setProgressPanel(QString());
    Interaction& ui = m_host.interaction();
    switch (result.outcome) {
    case UploadOutcome::Complete:
        if (upgrade)
            ui.showMessage(
                UserText(Msg::TransferComplete) + UserText::program("UpgradeDoneNext").arg(result.blocksWritten),
                Msg::InformationCaption, MessageIcon::Information);
        else
            ui.showMessage(Msg::TransferComplete, Msg::InformationCaption, MessageIcon::Information);
        break;
    // A cancelled upload of either kind reports how many blocks were written out of the total.
    case UploadOutcome::Cancelled:
        ui.showMessage(UserText::program("UploadIncomplete").arg(result.blocksWritten).arg(result.blockCount),
            Msg::WarningCaption, MessageIcon::Warning);
        break;
    case UploadOutcome::GaveUp:
        if (upgrade)
            ui.showMessage(UserText(Msg::TransferFailed)
                    + UserText::program("UpgradeFailedNext").arg(result.blocksWritten).arg(result.blockCount),
                Msg::TransferErrorCaption, MessageIcon::Error);
        else
            ui.showMessage(Msg::TransferFailed, Msg::TransferErrorCaption, MessageIcon::Error);
        break;
    case UploadOutcome::PortLost:
        // A lost port gets no message here.
        break;
    }
}

void InstrumentCommands::setThresholds()
{
    // Only the online-inspection instruments take thresholds from the PC.
    if (m_link.connection().state() != ConnectionState::Connected || !m_link.session().connectedModel.onlineThresholds)
        return;
    // The dialog is modal. Its callback can send values several times while it stays open, and
    // each send puts "transferring" in the panel.
    OnlineThresholdDialog dialog(
        m_host.interaction(),
        [this](const OnlineThresholds& values) {
            m_host.setProgressPanel(MessageTable(Msg::Transferring));
            m_link.thresholdWrite().send(values);
        },
        m_host.dialogParent());
    // The QPointer lets closeInstrumentWindows reject the dialog on disconnect, and it turns null
    // by itself when the dialog is destroyed at return.
    m_thresholdDialog = &dialog;
    dialog.exec();
}

void InstrumentCommands::thresholdsFinished(ThresholdOutcome outcome)
{
    switch (outcome) {
    case ThresholdOutcome::Set:
        // Say that they arrived, rather than leave "transferring" standing.
        m_host.setProgressPanel(MessageTable(Msg::SaveDone));
        return;
    case ThresholdOutcome::NoAnswer:
        m_host.setProgressPanel(QString());
        m_host.interaction().showMessage(Msg::TransferFailed, Msg::TransferErrorCaption, MessageIcon::Error);
        return;
    case ThresholdOutcome::PortLost:
        m_host.setProgressPanel(QString());
        return;
    }
}

void InstrumentCommands::openKeypad()
{
    if (m_link.connection().state() != ConnectionState::Connected)
        return;
    const KeypadLayout layout = keypadLayoutOf(m_link.session().connectedModel);
    // A model without a keypad layout opens nothing.
    if (layout == KeypadLayout::None)
        return;
    // A reference to the member, so a window created below is kept for that layout and reused on
    // later openings.
    QPointer<KeypadWindow>& window = layout == KeypadLayout::ChannelPanel ? m_channelKeypad : m_arrowKeypad;
    if (!window) {
        window = new KeypadWindow(layout, m_link.keypad(), m_host.interaction(), LanguageName(), m_host.dialogParent());
        // Missing pictures are reported in the panel, and only when the window is first created.
        if (!window->missingPictures().isEmpty())
            m_host.setProgressPanel(
                programText("KeypadPicturesMissing").arg(window->missingPictures().join(QStringLiteral(", "))));
    }
    m_host.placeCompanionWindow(window);
    window->show();
    window->raise();
}

void InstrumentCommands::keyFinished(int, bool acknowledged)
{
    // A key is never sent twice (the instrument would press it twice), so
    // an unconfirmed one is left to the user, who can see the instrument.
    m_host.setProgressPanel(acknowledged ? MessageTable(Msg::SaveDone) : programText("KeyMayNotHaveArrived"));
}

void InstrumentCommands::keypadScreenArrived(const ScreenCopyResult& result)
{
    Interaction& ui = m_host.interaction();
    // The panel is cleared first for every outcome.
    m_host.setProgressPanel(QString());
    switch (result.outcome) {
    case ScreenCopyOutcome::Complete: {
        // The instrument's screen as a waveform record of the connected
        // model; the data cache and the current file's name stay as they are.
        selectModelForIdentifier(currentModel(), m_link.session().instrumentId);
        m_display.state().file.assign(result.pixels);
        // The bytes replace those of the shown file and are decoded under the fixed name
        // "KEY.WAV".
        m_display.decodeAndShow(QStringLiteral("KEY.WAV"));
        return;
    }
    case ScreenCopyOutcome::Empty:
        ui.showMessage(Msg::NothingToTransfer, Msg::InformationCaption, MessageIcon::Information);
        return;
    case ScreenCopyOutcome::TooLarge:
        ui.showMessage(Msg::FileTooLarge, Msg::TransferErrorCaption, MessageIcon::Error);
        return;
    case ScreenCopyOutcome::NoAnswer:
        ui.showMessage(Msg::TransferFailed, Msg::TransferErrorCaption, MessageIcon::Error);
        return;
    // Nothing is said for these outcomes.
    case ScreenCopyOutcome::Cancelled:
    case ScreenCopyOutcome::PortLost:
    case ScreenCopyOutcome::LinkBusy:
        return;
    }
}
