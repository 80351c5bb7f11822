#include "app/InstrumentCommands.h"

#include "app/MainWindow.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ModelRegistry.h"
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
    MainWindow& main, InstrumentLink& link, DataCache& cache, DownloadWindows& windows)
    : m_main(main)
    , m_link(link)
    , m_cache(cache)
    , m_windows(windows)
    , m_copyWindow(new ScreenCopyWindow(main.interaction(), &main))
{
    ScreenCopy& copy = link.screenCopy();
    connect(&copy, &ScreenCopy::pagesAnnounced, this, [this](int pageTotal) { m_windows.showProgress(pageTotal - 1); });
    connect(&copy, &ScreenCopy::progressed, this, [this](const TransferProgress& p) {
        m_main.setProgressPanel(MessageTable(Msg::Transferring) + QLatin1Char(' ') + QString::number(p.page)
            + QLatin1Char('/') + QString::number(p.pageTotal));
        if (p.page >= 1 && p.page < p.pageTotal)
            m_windows.stepProgress();
    });
    connect(&copy, &ScreenCopy::finished, this, &InstrumentCommands::screenCopyFinished);
    connect(&link.connection(), &Connection::upgradeIdentified, this, &InstrumentCommands::upgradeIdentified);
    connect(&link.upload(), &Upload::progressed, this, &InstrumentCommands::uploadProgressed);
    connect(&link.upload(), &Upload::finished, this, &InstrumentCommands::uploadFinished);
    connect(&link.thresholdWrite(), &ThresholdWrite::finished, this, &InstrumentCommands::thresholdsFinished);
    RemoteKeypad& keypad = link.keypad();
    connect(&keypad, &RemoteKeypad::keySent, this,
        [this](int) { m_main.setProgressPanel(MessageTable(Msg::Transferring)); });
    connect(&keypad, &RemoteKeypad::keyFinished, this, &InstrumentCommands::keyFinished);
    connect(&keypad, &RemoteKeypad::refreshFinished, this, &InstrumentCommands::keypadScreenArrived);
    // The progress window's cancel reaches whichever transfer is under way.
    connect(&windows, &DownloadWindows::downloadCancelled, &copy, &ScreenCopy::cancel);
    connect(&windows, &DownloadWindows::downloadCancelled, &link.upload(), &Upload::cancel);
}

InstrumentCommands::~InstrumentCommands() = default;

void InstrumentCommands::copyScreen()
{
    if (m_link.connection().state() != ConnectionState::Connected || m_link.screenCopy().active())
        return;
    m_main.setProgressPanel(MessageTable(Msg::Transferring));
    if (!m_link.screenCopy().start())
        m_main.setProgressPanel(QString());
}

void InstrumentCommands::screenCopyFinished(const ScreenCopyResult& result)
{
    m_windows.closeProgress();
    Interaction& ui = m_main.interaction();
    switch (result.outcome) {
    case ScreenCopyOutcome::Complete:
        if (m_copyWindow)
            m_copyWindow->showPicture(ScreenCopyImage(result.pixels, m_link.session().ConnectedModel));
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
    case ScreenCopyOutcome::Cancelled:
    case ScreenCopyOutcome::PortLost:
    case ScreenCopyOutcome::LinkBusy:
        break;
    }
    m_main.setProgressPanel(QString());
}

void InstrumentCommands::upgradeFirmware()
{
    if (m_link.connection().state() != ConnectionState::Connected || m_link.upload().active())
        return;
    // The instrument is asked who it is once more; the rest follows its answer.
    m_link.connection().identifyForUpgrade();
}

void InstrumentCommands::upgradeIdentified()
{
    Interaction& ui = m_main.interaction();
    const QString path = QFileDialog::getOpenFileName(&m_main, QString(), QString(), QStringLiteral("update (*up)"));
    if (path.isEmpty())
        return;
    if (!ui.askYesNo(Msg::UpgradeQuestion, Msg::ConfirmCaption))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui.showError(file.errorString());
        return;
    }
    // Never more than the instrument takes: one byte past it is enough to refuse.
    const QByteArray bytes = file.read(UploadImage::BufferSize + 1);
    UploadImage::Refusal refusal;
    const UploadImage image = UploadImage::firmware(bytes, &refusal);
    if (refusal == UploadImage::Refusal::TooLarge) {
        ui.showMessage(UserText::program("UpgradeFileTooLarge").arg(path).arg(qint64(UploadImage::BufferSize)),
            Msg::WarningCaption, MessageIcon::Warning);
        return;
    }
    if (refusal != UploadImage::Refusal::None) {
        ui.showMessage(Msg::FileDoesNotMatch, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    if (!m_link.upload().start(image))
        return;
    QProgressBar* bar = m_windows.progressWindow()->pbarComm;
    m_windows.showProgress(image.blockCount());
    bar->setValue(0);
    m_progressShown = true;
}

void InstrumentCommands::uploadParameterSet()
{
    if (m_link.connection().state() != ConnectionState::Connected || m_link.upload().active())
        return;
    Interaction& ui = m_main.interaction();
    const CachedFile* record = m_cache.current();
    UploadImage::Refusal refusal = UploadImage::Refusal::NotParameterSet;
    UploadImage image;
    if (record)
        image = UploadImage::parameterSet(
            record->fullName(), record->bytes, record->instrumentId, m_link.session().InstrumentId, &refusal);
    if (refusal != UploadImage::Refusal::None) {
        ui.showMessage(Msg::FileDoesNotMatch, Msg::WarningCaption, MessageIcon::Information);
        return;
    }
    if (!ui.askYesNo(Msg::UploadParameterSetQuestion, Msg::ConfirmCaption))
        return;
    m_progressShown = false;
    m_link.upload().start(image);
}

void InstrumentCommands::uploadProgressed(const UploadProgress& progress)
{
    m_main.setProgressPanel(
        MessageTable(Msg::Transferring) + QLatin1Char(' ') + QString::number(progress.step) + QStringLiteral("/6"));
    if (m_progressShown && progress.step == 1)
        m_windows.progressWindow()->pbarComm->setValue(progress.block + 1);
}

void InstrumentCommands::uploadFinished(const UploadResult& result)
{
    if (m_progressShown)
        m_windows.closeProgress();
    m_progressShown = false;
    m_main.setProgressPanel(QString());
    Interaction& ui = m_main.interaction();
    switch (result.outcome) {
    case UploadOutcome::Complete:
        ui.showMessage(Msg::TransferComplete, Msg::InformationCaption, MessageIcon::Information);
        break;
    case UploadOutcome::Cancelled:
        ui.showMessage(UserText::program("UploadIncomplete").arg(result.blocksWritten).arg(result.blockCount),
            Msg::WarningCaption, MessageIcon::Warning);
        break;
    case UploadOutcome::GaveUp:
        ui.showMessage(Msg::TransferFailed, Msg::TransferErrorCaption, MessageIcon::Error);
        break;
    case UploadOutcome::PortLost:
        break;
    }
}

void InstrumentCommands::setThresholds()
{
    // Only the online-inspection instruments take thresholds from the PC.
    if (m_link.connection().state() != ConnectionState::Connected || !m_link.session().ConnectedModel.onlineThresholds)
        return;
    OnlineThresholdDialog dialog(
        m_main.interaction(),
        [this](const OnlineThresholds& values) {
            m_main.setProgressPanel(MessageTable(Msg::Transferring));
            m_link.thresholdWrite().send(values);
        },
        &m_main);
    dialog.exec();
}

void InstrumentCommands::thresholdsFinished(ThresholdOutcome outcome)
{
    switch (outcome) {
    case ThresholdOutcome::Set:
        // Say that they arrived, rather than leave "transferring" standing.
        m_main.setProgressPanel(MessageTable(Msg::SaveDone));
        return;
    case ThresholdOutcome::NoAnswer:
        m_main.setProgressPanel(QString());
        m_main.interaction().showMessage(Msg::TransferFailed, Msg::TransferErrorCaption, MessageIcon::Error);
        return;
    case ThresholdOutcome::PortLost:
        m_main.setProgressPanel(QString());
        return;
    }
}

void InstrumentCommands::openKeypad()
{
    if (m_link.connection().state() != ConnectionState::Connected)
        return;
    const KeypadLayout layout = KeypadLayoutOf(m_link.session().ConnectedModel);
    if (layout == KeypadLayout::None)
        return;
    QPointer<KeypadWindow>& window = layout == KeypadLayout::ChannelPanel ? m_channelKeypad : m_arrowKeypad;
    if (!window) {
        window = new KeypadWindow(layout, m_link.keypad(), m_main.interaction(), LanguageName(), &m_main);
        if (!window->missingPictures().isEmpty())
            m_main.setProgressPanel(
                ProgramText("KeypadPicturesMissing").arg(window->missingPictures().join(QStringLiteral(", "))));
    }
    m_main.placeCompanionWindow(window);
    window->show();
    window->raise();
}

void InstrumentCommands::keyFinished(int, bool acknowledged)
{
    // A key is never sent twice (the instrument would press it twice), so
    // an unconfirmed one is left to the user, who can see the instrument.
    m_main.setProgressPanel(acknowledged ? MessageTable(Msg::SaveDone) : ProgramText("KeyMayNotHaveArrived"));
}

void InstrumentCommands::keypadScreenArrived(const ScreenCopyResult& result)
{
    Interaction& ui = m_main.interaction();
    m_main.setProgressPanel(QString());
    switch (result.outcome) {
    case ScreenCopyOutcome::Complete: {
        // The instrument's screen as a waveform record of the connected
        // model; the data cache and the current file's name stay as they are.
        SelectModelForIdentifier(CurrentModel(), m_link.session().InstrumentId);
        m_main.state().file.assign(result.pixels);
        m_main.decodeAndShow(QStringLiteral("KEY.WAV"));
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
    case ScreenCopyOutcome::Cancelled:
    case ScreenCopyOutcome::PortLost:
    case ScreenCopyOutcome::LinkBusy:
        return;
    }
}
