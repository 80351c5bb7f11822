/*
 * Converts alarm thresholds between three forms: typed dialog text, the 10-byte threshold file and
 * the write request's payload. fromTexts checks and parses the fields, fromFile decodes a file,
 * and fileBytes and requestPayload encode the stored values through encodeThreshold.
 */
#include "link/OnlineThresholds.h"

#include "link/Frame.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr double Scale = 65536.0;

// The C locale keeps the decimal point a dot whatever the system locale is; surrounding spaces are
// trimmed, and a non-finite result is refused.
std::optional<double> decimal(const QString& text)
{
    // Digits, one sign and one point, as the fields allow; nothing else
    // (an empty field, a lone "-", a lone ".") is a number.
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Four bytes, high first, read as two's complement: FF FF 80 00 gives -32768, which is -0.5 after
// dividing by Scale.
qint32 signed32(const QByteArray& b, int at)
{
    return static_cast<qint32>(quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16
        | quint32(quint8(b[at + 2])) << 8 | quint32(quint8(b[at + 3])));
}

} // namespace

OnlineThresholds::Problem OnlineThresholds::fromTexts(
    const QString& single, const QString& multiple, const QString& count, OnlineThresholds* values)
{
    const std::optional<double> s = decimal(single);
    if (!s)
        return Problem::SingleNotNumber;
    if (*s < Lowest || *s > Highest)
        return Problem::SingleOutOfRange;
    const std::optional<double> m = decimal(multiple);
    if (!m)
        return Problem::MultipleNotNumber;
    if (*m < Lowest || *m > Highest)
        return Problem::MultipleOutOfRange;
    bool ok = false;
    const qlonglong n = count.trimmed().toLongLong(&ok);
    if (!ok)
        return Problem::CountNotNumber;
    if (n < FewestEchoes || n > MostEchoes)
        return Problem::CountOutOfRange;
    // Only reached once all six checks pass, so a refused input leaves *values untouched.
    values->single = *s;
    values->multiple = *m;
    values->multipleCount = static_cast<int>(n);
    return Problem::None;
}

std::optional<OnlineThresholds> OnlineThresholds::fromFile(const QByteArray& bytes)
{
    if (bytes.size() != FileSize)
        return std::nullopt;
    OnlineThresholds t;
    t.single = signed32(bytes, 0) / Scale;
    t.multiple = signed32(bytes, 4) / Scale;
    t.multipleCount = quint8(bytes[8]) << 8 | quint8(bytes[9]);
    return t;
}

QByteArray OnlineThresholds::encodeThreshold(double value)
{
    // Rounded to nearest, then passed through qint32 so a negative value keeps its two's
    // complement bits: -0.5 gives -32768, sent as FF FF 80 00.
    const auto v = static_cast<quint32>(static_cast<qint32>(std::llround(value * Scale)));
    QByteArray out(4, '\0');
    out[0] = static_cast<char>(v >> 24);
    out[1] = static_cast<char>(v >> 16);
    out[2] = static_cast<char>(v >> 8);
    out[3] = static_cast<char>(v);
    return out;
}

QByteArray OnlineThresholds::fileBytes() const
{
    return encodeThreshold(single) + encodeThreshold(multiple) + bigEndian16(multipleCount & 0xFFFF);
}

QByteArray OnlineThresholds::requestPayload() const
{
    // Two target bytes, one step byte and the 10 file bytes: 13 bytes in all.
    return bigEndian16(Target) + QByteArray(1, '\0') + fileBytes();
}

QString OnlineThresholds::text(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
