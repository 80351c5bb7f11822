#pragma once

struct InstrumentSettings;
struct InstrumentModel;

// How the instrument maps a sound path onto the columns of its trace image.
// The screen works in millimetres: it is given a parameter record whose
// lengths are millimetres and velocities m/s (see screenParameters), so the
// gates, the DAC points and the DGS arithmetic share one path axis whatever
// unit the file is shown in.
//
// The sweep starts at the display delay turned into sound path. In
// through-transmission the sound crosses the part once instead of twice, so
// the screen halves that delay (the waveform chart does not).
class ScreenScale {
public:
    ScreenScale(const InstrumentModel& model, const InstrumentSettings& params);

    double origin() const { return m_origin; } // path at column 0
    double step() const { return m_step; }     // path per column
    double end() const { return m_end; }       // path at column tracePoints
    // False when the record gives no usable sweep (zero, negative or
    // non-finite step); nothing that needs the path axis is drawn then.
    bool isValid() const { return m_valid; }

    // The unrounded column of a path; callers round with roundHalfEven (the
    // instrument rounds halves to the even column).
    double column(double path) const { return (path - m_origin) / m_step; }

private:
    double m_origin = 0;
    double m_step = 0;
    double m_end = 0;
    bool m_valid = false;
};

// The nearest whole number, halfway cases to the even one.
double roundHalfEven(double value);
