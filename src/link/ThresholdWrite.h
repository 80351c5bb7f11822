#pragma once
#include "link/Exchange.h"
#include "link/OnlineThresholds.h"

#include <QObject>

class LinkProtocol;

// How setting the thresholds ended.
enum class ThresholdOutcome {
    Set,      // the instrument acknowledged them
    NoAnswer, // no good reply after the allowed tries
    PortLost, // the port went away
};

// Writes the online thresholds into the instrument: one "R" request, target
// 3, acknowledged by the letter alone. The command buttons stay as they are
// (the dialog is modal). Every write started ends with one `finished`; a
// second write while one is out is refused (false).
class ThresholdWrite : public QObject, public Exchange {
    Q_OBJECT
public:
    explicit ThresholdWrite(LinkProtocol& link, QObject* parent = nullptr);
    ~ThresholdWrite() override;

    bool send(const OnlineThresholds& values);
    bool active() const { return m_active; }

public Q_SLOTS:
    void portLost();

Q_SIGNALS:
    void finished(ThresholdOutcome outcome);

public:
    void replied(const QByteArray& reply) override;
    void gaveUp() override;

private:
    void finish(ThresholdOutcome outcome);

    LinkProtocol& m_link;
    bool m_active = false;
};
