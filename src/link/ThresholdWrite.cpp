/*
 * Sends one threshold write as a link exchange. Each accepted send ends with one finished signal:
 * a reply gives Set, giving up gives NoAnswer, and a lost port gives PortLost.
 */
#include "link/ThresholdWrite.h"

#include "link/Frame.h"
#include "link/LinkProtocol.h"

ThresholdWrite::ThresholdWrite(LinkProtocol& link, QObject* parent)
    : QObject(parent)
    , m_link(link)
{
}

ThresholdWrite::~ThresholdWrite()
{
    m_link.abandon(*this);
}

bool ThresholdWrite::send(const OnlineThresholds& values)
{
    // A second send while one is active is refused, as is one the link will not take; nothing
    // becomes active then.
    if (m_active || !m_link.sendFrame(Command::Write, values.requestPayload(), *this))
        return false;
    m_active = true;
    return true;
}

void ThresholdWrite::replied(const QByteArray&)
{
    finish(ThresholdOutcome::Set);
}

void ThresholdWrite::gaveUp()
{
    finish(ThresholdOutcome::NoAnswer);
}

void ThresholdWrite::portLost()
{
    if (!m_active)
        return;
    m_link.abandon(*this);
    finish(ThresholdOutcome::PortLost);
}

void ThresholdWrite::finish(ThresholdOutcome outcome)
{
    // Once an ending has been reported, any later ending emits nothing.
    if (!m_active)
        return;
    m_active = false;
    Q_EMIT finished(outcome);
}
