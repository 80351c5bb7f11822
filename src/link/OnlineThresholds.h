#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// The alarm thresholds of an online-inspection instrument: it alarms when
// one echo exceeds the single-echo threshold, or when `multipleCount` echoes
// exceed the multiple-echo threshold. Thresholds are in dB, -50 to 50; the
// count 1 to 10.
//
// Both the threshold file (".os", exactly 10 bytes) and the instrument's
// frame carry a threshold as the value times 65536, rounded to the nearest
// whole number, signed 32-bit big-endian (so 2.5 is 00 02 80 00 and -3.5 is
// FF FC 80 00), and the count as 16 bits, high byte first:
//
//   single (4)  multiple (4)  count (2)
struct OnlineThresholds {
    // Why typed values are refused; nothing is sent then.
    enum class Problem {
        None,
        SingleNotNumber,
        MultipleNotNumber,
        CountNotNumber,
        SingleOutOfRange,
        MultipleOutOfRange,
        CountOutOfRange,
    };

    static constexpr double Lowest = -50.0;
    static constexpr double Highest = 50.0;
    static constexpr int FewestEchoes = 1;
    static constexpr int MostEchoes = 10;
    static constexpr int FileSize = 10;
    static constexpr int Target = 3;

    double single = 8.0;
    double multiple = 4.0;
    int multipleCount = 3;

    // The three values as typed (decimal numbers, the count a whole
    // number); the first problem found, in the order of the fields, each
    // field checked for being a number before its range.
    static Problem fromTexts(
        const QString& single, const QString& multiple, const QString& count, OnlineThresholds* values);
    // The values of a threshold file; empty when it is not 10 bytes long.
    static std::optional<OnlineThresholds> fromFile(const QByteArray& bytes);
    QByteArray fileBytes() const;
    // The write request's payload: target 00 03, step 00, then as the file.
    QByteArray requestPayload() const;

    // One threshold as it travels.
    static QByteArray encodeThreshold(double value);
    // A threshold as the dialog shows it: the shortest decimal text.
    static QString text(double value);
};
