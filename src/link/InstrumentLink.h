#pragma once
#include "link/Connection.h"
#include "link/Download.h"
#include "link/LinkProtocol.h"
#include "link/LinkSession.h"
#include "link/RemoteKeypad.h"
#include "link/ScreenCopy.h"
#include "link/ThresholdWrite.h"
#include "link/Upload.h"

#include <QObject>

#include <memory>

class Clock;
class ConnectionPrompts;
class MainWindowShell;
class Transport;
struct InstrumentModel;

// Everything the main window needs to talk to the instrument, in one object
// that it owns for the whole run: the serial port, the link protocol, the
// connection and the exchanges built on them. The main window calls the
// click handlers; the logic answers through MainWindowShell (buttons and
// lamps), the prompts (dialogs) and the outcome signals of its parts
// (Connection::connectFinished, Download::finished and progressed,
// LinkProtocol::retrying), which the caller turns into its own words.
class InstrumentLink : public QObject {
    Q_OBJECT
public:
    // The program's link: its own system clock and serial port.
    InstrumentLink(MainWindowShell& shell, ConnectionPrompts& prompts, QObject* parent = nullptr);
    // A link over a given transport and clock (tests, tools, the simulator's
    // pseudo-terminal), with the given current model record.
    InstrumentLink(Transport& comm, Clock& clock, InstrumentModel& model, MainWindowShell& shell,
        ConnectionPrompts& prompts, QObject* parent = nullptr);
    ~InstrumentLink() override;

    Transport& comm() { return *m_comm; }
    Clock& clock() { return *m_clock; }
    LinkProtocol& protocol() { return *m_protocol; }
    Connection& connection() { return *m_connection; }
    Download& download() { return *m_download; }
    ScreenCopy& screenCopy() { return *m_screenCopy; }
    Upload& upload() { return *m_upload; }
    ThresholdWrite& thresholdWrite() { return *m_thresholdWrite; }
    RemoteKeypad& keypad() { return *m_keypad; }
    // The file list, Note and progress windows, and where the files go;
    // downloading does nothing until both are given.
    void setDownloadPrompts(DownloadPrompts* prompts) { m_download->setPrompts(prompts); }
    void setDownloadSink(DownloadSink* sink) { m_download->setSink(sink); }
    LinkSession& session() { return m_session; }
    const LinkSession& session() const { return m_session; }

public Q_SLOTS:
    void connectInstrument();
    void disconnectInstrument();
    void startDownload();

private:
    void build(InstrumentModel& model, MainWindowShell& shell, ConnectionPrompts& prompts);

    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<Transport> m_ownComm;
    Clock* m_clock = nullptr;
    Transport* m_comm = nullptr;
    LinkSession m_session;
    std::unique_ptr<LinkProtocol> m_protocol;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Download> m_download;
    std::unique_ptr<ScreenCopy> m_screenCopy;
    std::unique_ptr<Upload> m_upload;
    std::unique_ptr<ThresholdWrite> m_thresholdWrite;
    std::unique_ptr<RemoteKeypad> m_keypad;
};
