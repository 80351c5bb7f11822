#pragma once
// Small helpers shared by the data tests: models by designation, a message
// table that names its numbers, and files built with the encoders.
#include "config/ModelRegistry.h"
#include "data/Dispatch.h"
#include "data/ParameterSet.h"
#include "data/Waveform.h"

inline SOFT_INFO_STR ModelNamed(const QString& designation)
{
    SOFT_INFO_STR m;
    SelectModel(m, designation);
    return m;
}
inline SOFT_INFO_STR SmallModel() { return ModelNamed(QStringLiteral("QMX80")); } // 7 x 36 header, 220 points
inline SOFT_INFO_STR LargeModel() { return ModelNamed(QStringLiteral("ZWT60")); } // 11 x 51 header, 440 points

// Message n reads "M<n>", so a test sees which message a text came from.
inline QString NamedMessage(int n) { return QStringLiteral("M%1").arg(n); }

inline BWY60S_PARA PlainParameters()
{
    BWY60S_PARA p;
    p.Range = 100;
    p.Velocity = 5920;
    p.GateAStart = 20;
    p.GateAWidth = 10;
    p.GateAHeight = 50;
    p.GateBStart = 60;
    p.GateBWidth = 15;
    p.GateBHeight = 30;
    p.GateIFLogic = 1;
    p.ProbeFrequency = 4;
    return p;
}

inline std::array<QString, HeaderTextSlots> HeaderLines()
{
    std::array<QString, HeaderTextSlots> lines;
    for (int i = 0; i < HeaderTextSlots; ++i)
        lines[static_cast<size_t>(i)] = QStringLiteral("  line %1  ").arg(i + 1);
    return lines;
}

inline QByteArray SetFile(const BWY60S_PARA& p, const SOFT_INFO_STR& model)
{
    return EncodeSetFile(HeaderLines(), p, model);
}

inline QByteArray WavFile(const BWY60S_PARA& p, const SOFT_INFO_STR& model, TraceSampleList trace = {},
                          const BWY60S_RESULT& results = {})
{
    WaveformContent c;
    c.header = HeaderLines();
    c.stored = p;
    c.trace = trace;
    c.results = results;
    return EncodeWavFile(c, model);
}

inline DecodedFile Dispatch(const QString& name, const QByteArray& bytes, const SOFT_INFO_STR& model)
{
    return DispatchFile(name, bytes, name, QStringLiteral("explain"), model, &NamedMessage);
}
