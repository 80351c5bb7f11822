/*
 * Passes received bytes through the chunk assembler on to chunkReceived, and runs the port watch
 * on a timer from the clock. Also keeps the failure fields that openPort implementations fill in
 * through fail() and clear through clearFailure().
 */
#include "link/Transport.h"

Transport::Transport(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_chunks(clock)
    , m_watch(clock.createTimer())
{
    connect(&m_chunks, &ChunkAssembler::chunkReady, this, &Transport::chunkReceived);
    connect(m_watch.get(), &ClockTimer::timeout, this, &Transport::watch);
}

void Transport::startWatch()
{
    m_watch->start(WatchIntervalMs);
}

void Transport::stopWatch()
{
    m_watch->stop();
}

void Transport::watch()
{
    if (!isOpen())
        return;
    QString reason;
    if (!deviceGone(&reason)) {
        // The watch timer is started again after each look. A port found closed, or a device found
        // gone, is not looked at again until startWatch.
        m_watch->start(WatchIntervalMs);
        return;
    }
    // The port is closed before portFailed is emitted, so receivers already see it closed.
    closePort();
    Q_EMIT portFailed(reason);
}

void Transport::clearFailure()
{
    m_failure = OpenFailure::None;
    m_errorText.clear();
    m_deviceGroup.clear();
}

bool Transport::fail(OpenFailure why, const QString& text, const QString& group)
{
    m_failure = why;
    m_errorText = text;
    m_deviceGroup = group;
    return false;
}
