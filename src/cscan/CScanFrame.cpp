/*
 * Wraps a received block together with its decoded content: a settings block's parameters, or a
 * trace block's samples for the given number of points, kept beside the raw bytes.
 */
#include "cscan/CScanFrame.h"

#include "cscan/CScanSession.h"

CScanFrame CScanFrame::ofSettings(const QByteArray& block)
{
    CScanFrame f;
    f.kind = Kind::Settings;
    f.block = block;
    f.settings = cScanSettingsOf(block);
    return f;
}

CScanFrame CScanFrame::ofTrace(const QByteArray& block, int tracePoints)
{
    CScanFrame f;
    f.kind = Kind::Trace;
    f.block = block;
    f.trace = cScanTraceOf(block, tracePoints);
    return f;
}
