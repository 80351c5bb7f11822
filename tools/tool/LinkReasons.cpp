/*
 * Turns the link's outcome values into the single line of text the tool prints after
 * "tavrine-tool: ". A port loss is worded by portLostReason, whether it came from a connect or
 * while connected, so both read alike.
 */
#include "LinkReasons.h"

QString connectReason(const ConnectResult& result)
{
    // Connected, NoAnswer and Cancelled all fall through to the generic "does not answer" text
    // below; callers reach this only when the connect did not succeed.
    switch (result.outcome) {
    case ConnectOutcome::NotAnInstrument:
        return QStringLiteral("the device on %1 does not answer as an instrument").arg(result.port);
    case ConnectOutcome::PortLost:
        return portLostReason(result.port, result.reason);
    case ConnectOutcome::Connected:
    case ConnectOutcome::NoAnswer:
    case ConnectOutcome::Cancelled:
        break;
    }
    return QStringLiteral("the instrument does not answer");
}

QString downloadReason(const DownloadResult& result)
{
    // Locates the failure: with no file name it was the directory read, e.g. page 2 gives "the
    // directory, page 2"; otherwise "A.WAV, page 3".
    const QString where = result.fileName.isEmpty()
        ? QStringLiteral("the directory, page %1").arg(result.page)
        : QStringLiteral("%1, page %2").arg(result.fileName).arg(result.page);
    switch (result.outcome) {
    case DownloadOutcome::Empty:
        return QStringLiteral("the instrument has no pages for a chosen file");
    case DownloadOutcome::NoAnswer:
        return QStringLiteral("the transfer failed: no good answer from the instrument (%1)").arg(where);
    case DownloadOutcome::DamagedPage:
        return QStringLiteral("the transfer failed: the page arrived damaged at every try and was not kept (%1)")
            .arg(where);
    case DownloadOutcome::TooLarge:
        return QStringLiteral("a file is larger than the received-file buffer (%1)").arg(where);
    case DownloadOutcome::Cancelled:
        return QStringLiteral("the download was cancelled (%1)").arg(where);
    case DownloadOutcome::LinkBusy:
        return QStringLiteral("the link is busy with another request");
    // These outcomes return "", which callers test with isEmpty() to add no reason.
    case DownloadOutcome::Complete:
    case DownloadOutcome::NotStarted:
    case DownloadOutcome::PortLost:
        break;
    }
    return QString();
}

QString portLostReason(const QString& port, const QString& reason)
{
    return QStringLiteral("%1 went away: %2").arg(port, reason);
}
