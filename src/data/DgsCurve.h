#pragma once
#include "data/ChartScale.h"
#include "data/DisplayContent.h"
#include "data/Records.h"

#include <QList>
#include <QPointF>

struct InstrumentModel;

// Distance-gain-size evaluation: from the probe (frequency, crystal size) and
// one calibration echo of a known reflector, the echo height that a disc
// reflector of dgsCurveSize gives at every sound path beyond the near field.

// The amplitude factor of an attenuation of s dB per metre over the path
// from x0 to x1 millimetres.
double Attenuation(double s, double x1, double x0);

// The reference value r of the calibration echo: a0 is its height at the
// present gain, u its calibration mode (the top two bits of
// calibrationHeight), t the reflector type, D the reflector size, C the
// calibration path, lambda the wavelength. Combinations without a rule give a0.
double dgsReferenceValue(int u, ReflectorType t, double D, double C, double a0, double lambda);

// The DGS curve of the waveform chart in millimetres and percent of screen
// height, from `startMm` (the chart start) to `endMm`. `params` are in
// millimetres and m/s. Empty when DGS is off, the calibration mode draws no
// curve (3), or a zero frequency, size or path leaves the curve undefined.
QList<QPointF> dgsChartPoints(const InstrumentSettings& params, int pixelsPerPercent, double startMm, double endMm);

// Series19 of the chart. The curve is computed in millimetres in either
// unit (the attenuations are per metre, and one-millimetre steps keep the
// curve smooth in inches too) and its paths are shown in the display unit.
void drawDgsChart(DisplayContent& display, const InstrumentSettings& displayParams,
    const InstrumentSettings& storedParams, const InstrumentModel& model, const ChartScale& scale);
