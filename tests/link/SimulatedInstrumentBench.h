#pragma once
// The link in virtual time against the simulator's own protocol core, run
// in-process behind the fake port: faults land on an exact request and a
// 3-second time-out costs no real time. The line runs at 38400 baud: a
// request reaches the instrument after its bytes' time, a reply arrives
// whole after its own, and replies go out one after the other as on a real
// line (a reply held back by a delay fault holds back the ones behind it).
#include "LinkFixtures.h"
#include "SimInstrument.h"
#include "SimLog.h"
#include "StoredFiles.h"
#include "config/ModelRegistry.h"
#include "link/FakeTransport.h"
#include "link/Frame.h"
#include "link/InstrumentLink.h"
#include "link/VirtualClock.h"

#include <functional>
#include <memory>

struct SimulatedInstrumentBench {
    VirtualClock clock;
    FakeTransport port{ clock };
    RecordingShell shell;
    ScriptedUser user;
    InstrumentModel model;
    StoredFiles stored;
    SimLog log;
    std::unique_ptr<SimInstrument> instrument;
    std::unique_ptr<InstrumentLink> link;
    QList<QByteArray> written; // every frame the program sent
    // A request for which this says true never reaches the instrument (a
    // frame lost on the line).
    std::function<bool(const QByteArray&)> loseRequest;
    qint64 lineFreeAt = 0;

    explicit SimulatedInstrumentBench(SimConfig config = {})
    {
        if (config.identifier.isEmpty())
            config.identifier = "U02012080001";
        selectModelForIdentifier(config.model, QString::fromLatin1(config.identifier));
        instrument = std::make_unique<SimInstrument>(config, stored, log);
        link = std::make_unique<InstrumentLink>(port, clock, model, shell, user);
        port.setLineRate(LineRate);
        QObject::connect(&port, &FakeTransport::frameWritten, &port, [this](const QByteArray& frame) {
            written << frame;
            if (loseRequest && loseRequest(frame))
                return;
            const qint64 arrived = clock.nowMs() + lineMs(frame.size());
            for (const SimReply& reply : instrument->receive(frame))
                send(reply, arrived);
        });
    }

    static constexpr int LineRate = 38400;
    static qint64 lineMs(qsizetype bytes) { return (qint64(bytes) * 10 * 1000 + LineRate - 1) / LineRate; }

    // A reply that may start 1 ms after `requestArrived` (plus its delay),
    // once the line is free.
    void send(const SimReply& reply, qint64 requestArrived)
    {
        const qint64 start = qMax(requestArrived + 1 + reply.delayMs, lineFreeAt);
        const qint64 rel = start - clock.nowMs();
        if (reply.splitAt > 0) {
            const qint64 firstEnd = rel + lineMs(reply.splitAt);
            const qint64 end = firstEnd + reply.splitPauseMs + lineMs(reply.bytes.size() - reply.splitAt);
            port.receiveAfter(firstEnd, reply.bytes.left(reply.splitAt));
            port.receiveAfter(end, reply.bytes.mid(reply.splitAt));
            lineFreeAt = clock.nowMs() + end;
        } else {
            const qint64 end = rel + lineMs(reply.bytes.size());
            port.receiveAfter(end, reply.bytes);
            lineFreeAt = clock.nowMs() + end;
        }
    }

    bool connectNow()
    {
        link->connectInstrument();
        clock.advance(1000);
        return link->connection().state() == ConnectionState::Connected;
    }

    // Lets virtual time run until `done` or `limitMs` has passed.
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 600000)
    {
        const qint64 end = clock.nowMs() + limitMs;
        while (!done()) {
            if (!clock.runNext(end - clock.nowMs())) {
                clock.advance(end - clock.nowMs());
                return done();
            }
        }
        return true;
    }

    // The "R" frames sent, each as its target and step ("0/1" an address
    // frame of a firmware upload).
    QStringList writeSteps() const
    {
        QStringList out;
        for (const QByteArray& f : written)
            if (f.size() > 7 && f.at(Frame::LetterOffset) == Command::Write)
                out << QStringLiteral("%1/%2").arg(static_cast<quint8>(f.at(6))).arg(static_cast<quint8>(f.at(7)));
        return out;
    }
};

inline SimConfig faultOn(FaultKind kind, int from, int until, double probability = 1.0)
{
    SimConfig c;
    c.faults = { FaultRule{ kind, probability } };
    c.faultFrom = from;
    c.faultUntil = until;
    return c;
}
