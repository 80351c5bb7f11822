#pragma once
#include "data/Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>

struct InstrumentModel;

// ---- Display units ----------------------------------------------------------

// The instrument stores lengths in millimetres and shows them with a number
// of decimals that depends on their size; in inch units they are divided by
// 25.4 and shown with one more decimal. The thresholds compare the stored
// value, and the rounding cuts towards zero after adding half a unit of the
// last decimal.
double ToDisplayUnit(double x, bool inch);
// Velocities are stored in m/s; in inch units they are shown in inches per microsecond.
double toDisplayVelocity(double metresPerSecond, bool inch);
QString lengthUnitText(bool inch);   // "mm" or "in"
QString velocityUnitText(bool inch); // "m/s" or "in/us"

// ---- The parameter block ------------------------------------------------------

// How a field of the block is turned into its display value.
enum class UnitRule {
    None,           // shown as stored
    Length,         // ToDisplayUnit in either unit
    LengthInchOnly, // stored in millimetres; converted only in inch units (left as stored in millimetres)
    Attenuation,    // dB/m: keeps the millimetre rounding in either unit, never divided by 25.4
    Velocity,       // toDisplayVelocity
};

enum class FieldCoding { U16, Fixed };

// One scalar field of the block: a whole number (`readInt`/`writeInt`, for
// plain numbers and coded fields alike) or a real number (`realMember`).
// Fields that share their bytes with an earlier one (`alias`) are read but
// never written.
struct ParameterField {
    const char* name;
    int offset;
    FieldCoding coding;
    UnitRule unit;
    int (*readInt)(const InstrumentSettings&);
    void (*writeInt)(InstrumentSettings&, int);
    double InstrumentSettings::*realMember;
    bool alias;
};
// Every scalar field of the block in offset order (the arrays, the probe
// name, the DAC points and the status flags are listed below).
const QList<ParameterField>& parameterFields();

struct ParameterFlag {
    const char* name;
    int word; // 1..3
    int shift;
    int width;
    int (*read)(const InstrumentSettings&);
    void (*write)(InstrumentSettings&, int);
};
const QList<ParameterFlag>& parameterFlags();

// Block offsets of the arrays and special fields.
namespace ParameterBlock {
inline constexpr int StatusWords = 0;
inline constexpr int AdjustStates = 14;
inline constexpr int Readings = 88;
inline constexpr int DacOffsets = 244;
inline constexpr int ProbeName = 310;
inline constexpr int ProbeNameWords = 14;
inline constexpr int FileBookkeeping = 384;
inline constexpr int DacPoints = 608;
inline constexpr int DacPointSize = 10;
} // namespace ParameterBlock

// Decodes the 768 bytes of a parameter block as stored: no unit rule applied.
// Reads are bounded by `block`; missing bytes read as 0.
InstrumentSettings decodeParameterBlock(QByteArrayView block);
// The display form: the unit rules applied by the inchUnit flag.
InstrumentSettings toDisplayUnits(const InstrumentSettings& stored);
// The inverse of decodeParameterBlock: 768 bytes. The status words are
// statusWord1..3 with the flag bits replaced by the flags; of fields sharing
// bytes (RepetitionRate/AmplitudeMode, TcgStart/DacStandard/DacOffsetCount)
// the first that is not 0 is written, and dgsCurveOffset is written over the
// last two words of the probe name.
QByteArray encodeParameterBlock(const InstrumentSettings& stored);

// ---- Header text ---------------------------------------------------------------

// Lines 1..headerLines of the header text at the start of `file` (GBK, each
// cut at its first NUL byte; blanks kept). Lines beyond HeaderLines are empty.
std::array<QString, HeaderTextSlots> decodeHeaderText(QByteArrayView file, const InstrumentModel& model);
// HeaderLines x HeaderLineLength bytes: each line in GBK, padded with blanks or cut.
QByteArray encodeHeaderText(const std::array<QString, HeaderTextSlots>& lines, const InstrumentModel& model);

// ---- Whole files -----------------------------------------------------------------

// Header text and parameter block of a SET, WAV, REC or THK file into
// records.header.headerText, records.header.settings and records.storedSettings.
// Refuses (false, with a reason) a file too short for the model's layout.
bool decodeParameterSet(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason);
// A SET file: as decodeParameterSet, and refused unless it has exactly the
// size of the model's parameter set.
bool decodeSetFile(QByteArrayView file, const InstrumentModel& model, CurrentRecords& records, QString* reason);

// A SET file: header text then the parameter block.
QByteArray encodeSetFile(
    const std::array<QString, HeaderTextSlots>& header, const InstrumentSettings& stored, const InstrumentModel& model);
