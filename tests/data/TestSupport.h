#pragma once
// Small helpers shared by the data tests: models by designation, a message
// table that names its numbers, and files built with the encoders.
#include "config/ModelRegistry.h"
#include "data/Dispatch.h"
#include "data/ParameterSet.h"
#include "data/Waveform.h"

inline InstrumentModel ModelNamed(const QString& designation)
{
    InstrumentModel m;
    selectModel(m, designation);
    return m;
}
inline InstrumentModel smallModel()
{
    return ModelNamed(QStringLiteral("QMX80"));
} // 7 x 36 header, 220 points
inline InstrumentModel largeModel()
{
    return ModelNamed(QStringLiteral("ZWT60"));
} // 11 x 51 header, 440 points

// Message n reads "M<n>", so a test sees which message a text came from.
inline QString namedMessage(int n)
{
    return QStringLiteral("M%1").arg(n);
}

inline InstrumentSettings plainParameters()
{
    InstrumentSettings p;
    p.range = 100;
    p.velocity = 5920;
    p.gateAStart = 20;
    p.gateAWidth = 10;
    p.gateAHeight = 50;
    p.gateBStart = 60;
    p.gateBWidth = 15;
    p.gateBHeight = 30;
    p.interfaceGateLogic = GateLogic::Off;
    p.probeFrequency = 4;
    return p;
}

inline std::array<QString, HeaderTextSlots> HeaderLines()
{
    std::array<QString, HeaderTextSlots> lines;
    for (int i = 0; i < HeaderTextSlots; ++i)
        lines[static_cast<size_t>(i)] = QStringLiteral("  line %1  ").arg(i + 1);
    return lines;
}

inline QByteArray SetFile(const InstrumentSettings& p, const InstrumentModel& model)
{
    return encodeSetFile(HeaderLines(), p, model);
}

inline QByteArray wavFile(const InstrumentSettings& p, const InstrumentModel& model, TraceSampleList trace = {},
    const GateResults& results = {})
{
    WaveformContent c;
    c.header = HeaderLines();
    c.stored = p;
    c.trace = trace;
    c.results = results;
    return encodeWavFile(c, model);
}

inline DecodedFile Dispatch(const QString& name, const QByteArray& bytes, const InstrumentModel& model)
{
    return dispatchFile(name, bytes, name, QStringLiteral("explain"), model, &namedMessage);
}
