#pragma once
#include "data/Records.h"

#include <QByteArray>

// One block of the C-scan stream as the main window shows it. The block's
// bytes take the place of the current file's first bytes, as they did on
// the instrument's own buffer. The settings block redraws the screen's
// background with its parameter block; a trace block draws its trace on the
// background in place.
struct CScanFrame {
    enum class Kind { Settings, Trace };
    Kind kind = Kind::Trace;
    QByteArray block;
    InstrumentSettings settings; // a settings block's, as stored
    TraceSampleList trace;       // a trace block's

    static CScanFrame ofSettings(const QByteArray& block);
    static CScanFrame ofTrace(const QByteArray& block, int tracePoints);
};
