#pragma once
#include <QRgb>
#include <QString>

#include <array>

// The current model record: which instrument of the family the current file
// or the connected instrument is, the geometry that cuts its files into
// fields and scales its trace, and the columns that say how it differs from
// the others. Exactly one is current at any time. Code that handles a
// difference asks its column here, never the designation or a kind number.
struct InstrumentModel {
    int screenKind = 0;  // 1..6
    QString designation; // model designation, e.g. "QMX80"
    QString identifier;  // the 12-character identifier last passed to identifyModel
    QString companyName; // brand row texts
    QString companyPhone;
    QString companyWeb;
    int fileSlotCount = 0; // file number of the directory (512 or 4096)
    int headerLines = 0;   // text lines of a file header (7 or 11)
    int headerLineLength = 0;
    int tracePoints = 0; // samples in one A-scan trace (220 or 440)
    int noteLines = 0;
    int noteLineLength = 0;
    int rangePoints = 0; // samples spanning the set range (200 or 400)
    int pixelsPerPercent = 0;
    int screenHeight = 0;
    int screenWidth = 0;
    int traceHeight = 0;
    int traceWidth = 0;
    std::array<QRgb, 16> screenPalette{};
    int instrumentKind = 0; // model class 1, 2, 3, 4, 6, 7 or 9

    // ---- Set with the screen kind and designation (selectModel) ----
    // The DGS evaluation draws five curves: at 0, +1, +2, -1 and -2 times the
    // curve offset, instead of one.
    bool fiveDgsCurves = false;
    // The invalid-result mask numbers its bits in an order of its own
    // instead of bit k for result k.
    bool ownResultBits = false;
    // The gain-step index that stands for the user's own step.
    int userGainStepIndex = 7;
    // The output impedance is a choice of low and high, not a value in ohms.
    bool impedanceLowHigh = false;
    // The captions of the three DAC lines name the curve shape when it is
    // straight segments or a pure exponential.
    bool namedDacShapes = false;
    // Projection and reduced projection lie in each other's places in the
    // result block.
    bool swappedProjections = false;
    // Three filter bands of its own, numbered from 1: the last three of the
    // family's table.
    bool ownThreeFilterBands = false;
    // The model field of the settings page shows the designation.
    bool showsDesignation = true;
    // Bits of one pixel in the copy of the instrument's screen: 1 (black on
    // white, eight pixels a byte), 4 (two palette indexes a byte) or 8.
    int screenCopyBits = 4;

    // ---- Set with the identifier (identifyModel) ----
    // The file list numbers the directory in groups of 512 ("12---NAME.SET")
    // instead of showing the trimmed names.
    bool groupedFileNumbers = false;
    // An online-inspection instrument whose thresholds the PC sets.
    bool onlineThresholds = false;
};

// The instrument's 16-colour palette.
const std::array<QRgb, 16>& defaultScreenPalette();

struct ModelDesignation {
    QString name;
    int instrumentKind;
    bool groupedFileNumbers = false;
    bool onlineThresholds = false;
};
// The designation and class of an identifier (exact identifiers first, then
// the four-character prefixes, else "BWY" class 2), with the columns that
// follow from the identifier. Pure.
ModelDesignation lookupModel(const QString& identifier);

// Stores the identifier, sets instrumentKind and the identifier's columns and
// returns the designation.
QString identifyModel(InstrumentModel& model, const QString& identifier);
// Screen kind 1..6 of a designation. Pure.
int screenKindOf(const QString& designation);
// Palette, designation, screen kind, geometry and the designation's columns;
// identifier, instrumentKind, the identifier's columns and brand untouched.
void selectModel(InstrumentModel& model, const QString& designation);
// A record holding only the screen kind (1..6), its geometry and its columns,
// for telling which instruments' files have a given layout.
InstrumentModel geometryOfScreenKind(int screenKind);
inline constexpr int FirstScreenKind = 1;
inline constexpr int LastScreenKind = 6;

// The program's one current model.
InstrumentModel& currentModel();
inline QString identifyModel(const QString& identifier)
{
    return identifyModel(currentModel(), identifier);
}
inline void selectModel(const QString& designation)
{
    selectModel(currentModel(), designation);
}

// Convenience for every source of files: identify, then select.
inline void selectModelForIdentifier(InstrumentModel& model, const QString& identifier)
{
    selectModel(model, identifyModel(model, identifier));
}
