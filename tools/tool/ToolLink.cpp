/*
 * Wraps an InstrumentLink for a command-line command that talks to one serial port. The
 * constructor builds the link over the port and records any lost-connection reason. connect starts
 * the link and pumps the event loop until it connects or reports another end. waitUntil is the
 * shared loop that every wait goes through, and it stops early once a lost-connection reason is
 * stored. Commands call connect first, then run their exchanges through link() using waitUntil,
 * and call disconnect last.
 */
#include "ToolLink.h"

#include "LinkReasons.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <optional>

namespace {
// Long enough for three tries of the identify request.
constexpr int ConnectWaitMs = 15000;
constexpr int DisconnectWaitMs = 15000;
} // namespace

ToolLink::ToolLink(const QString& port)
    : m_prompts(port)
    , m_link(m_comm, m_clock, m_model, m_shell, m_prompts)
{
    // No window shows the connect succeed: go on at once.
    m_link.connection().setShowIdentifiedMs(0);
    QObject::connect(
        &m_link.connection(), &Connection::connectionLost, [this](const QString& p, const QString& reason) {
            // m_lost is set only here. Once it is set, every later waitUntil prints it and returns
            // false at its first unfinished check, disconnect's own wait included.
            m_lost = portLostReason(p, reason);
        });
}

ToolLink::~ToolLink() = default;

bool ToolLink::connect()
{
    // Stays empty until connectFinished arrives. The lambda refers to this local, so the handler
    // is removed before the successful and timed-out returns.
    std::optional<ConnectResult> result;
    QObject::connect(
        &m_link.connection(), &Connection::connectFinished, [&result](const ConnectResult& r) { result = r; });
    m_link.connectInstrument();
    // A port that did not open is reported with the Comm's own error text, and nothing is waited
    // for.
    if (!m_comm.isOpen()) {
        std::fprintf(
            stderr, "tavrine-tool: cannot open %s: %s\n", qPrintable(m_prompts.path()), qPrintable(m_comm.errorText()));
        return false;
    }
    const bool ended = waitUntil(
        [&] {
            return m_link.connection().state() == ConnectionState::Connected
                || (result && result->outcome != ConnectOutcome::Connected);
        },
        ConnectWaitMs);
    // Removes every connectFinished handler on the connection, the one above that captures the
    // local result included.
    QObject::disconnect(&m_link.connection(), &Connection::connectFinished, nullptr, nullptr);
    if (ended && m_link.connection().state() == ConnectionState::Connected)
        return true;
    // No end reported in time is an instrument that does not answer.
    std::fprintf(stderr, "tavrine-tool: %s\n", qPrintable(connectReason(result.value_or(ConnectResult{}))));
    return false;
}

bool ToolLink::waitUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (!m_lost.isEmpty()) {
            std::fprintf(stderr, "tavrine-tool: %s\n", qPrintable(m_lost));
            return false;
        }
        if (t.elapsed() > limitMs)
            return false;
        // Handles events for up to 50 ms each turn, so the lost-port and time-limit checks run
        // between turns.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void ToolLink::disconnect()
{
    // Does nothing unless the link is Connected, so calling it after a failed connect, or twice,
    // is harmless.
    if (m_link.connection().state() != ConnectionState::Connected)
        return;
    m_link.disconnectInstrument();
    // The result is ignored: after 15000 ms without reaching Disconnected, disconnect simply
    // returns.
    waitUntil([this] { return m_link.connection().state() == ConnectionState::Disconnected; }, DisconnectWaitMs);
}
