#pragma once
#include "link/Connection.h"
#include "link/Download.h"

#include <QObject>

class InstrumentLink;
class CommandHost;

// The main window's words for the instrument link. The link reports how its
// exchanges end and how far a transfer has come; this turns that into the
// status bar (connection, progress, instrument or company) and into the
// message boxes of the outcomes the user must hear of.
class LinkReport : public QObject {
    Q_OBJECT
public:
    LinkReport(InstrumentLink& link, CommandHost& host, QObject* parent = nullptr);

private:
    void connectionStateChanged(ConnectionState state);
    void connectFinished(const ConnectResult& result);
    void connectionLost(const QString& port, const QString& reason);
    void downloadStateChanged(DownloadState state);
    void progressed(const TransferProgress& progress);
    void retrying(int attempt);
    void requestRefused();
    void downloadFinished(const DownloadResult& result);

    InstrumentLink& m_link;
    CommandHost& m_host;
};
