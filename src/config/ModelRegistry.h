#pragma once
#include <QRgb>
#include <QString>

#include <array>

// The current model record: which instrument of the family the current file
// or the connected instrument is, and the geometry that cuts its files into
// fields and scales its trace. Exactly one is current at any time.
struct InstrumentModel {
    int ScreenKind = 0;  // 1..6
    QString ModelName;   // model designation, e.g. "QMX80"
    QString ModelId;     // the 12-character identifier last passed to IdentifyModel
    QString CompanyName; // brand row texts
    QString CompanyPhone;
    QString CompanyWeb;
    int FileSlotCount = 0; // file number of the directory (512 or 4096)
    int HeaderLines = 0;   // text lines of a file header (7 or 11)
    int HeaderLineLength = 0;
    int TracePoints = 0; // samples in one A-scan trace (220 or 440)
    int NoteLines = 0;
    int NoteLineLength = 0;
    int RangePoints = 0; // samples spanning the set range (200 or 400)
    int PixelsPerPercent = 0;
    int ScreenHeight = 0;
    int ScreenWidth = 0;
    int TraceHeight = 0;
    int TraceWidth = 0;
    std::array<QRgb, 16> ScreenPalette{};
    int InstrumentKind = 0; // model class 1, 2, 3, 4, 6, 7 or 9
};

// The instrument's 16-colour palette.
const std::array<QRgb, 16>& DefaultScreenPalette();

struct ModelDesignation {
    QString name;
    int instrumentKind;
};
// The designation and class of an identifier (exact identifiers first, then
// the four-character prefixes, else "BWY" class 2). Pure.
ModelDesignation LookupModel(const QString& identifier);

// Stores the identifier in ModelId, sets InstrumentKind and returns the designation.
QString IdentifyModel(InstrumentModel& model, const QString& identifier);
// Screen kind 1..6 of a designation. Pure.
int ScreenKindOf(const QString& designation);
// Palette, ModelName, ScreenKind and geometry; ModelId, InstrumentKind and brand untouched.
void SelectModel(InstrumentModel& model, const QString& designation);
// A record holding only the screen kind (1..6) and its geometry, for telling
// which instruments' files have a given layout.
InstrumentModel GeometryOfScreenKind(int screenKind);
inline constexpr int FirstScreenKind = 1;
inline constexpr int LastScreenKind = 6;

// The program's one current model.
InstrumentModel& CurrentModel();
inline QString IdentifyModel(const QString& identifier)
{
    return IdentifyModel(CurrentModel(), identifier);
}
inline void SelectModel(const QString& designation)
{
    SelectModel(CurrentModel(), designation);
}

// Convenience for every source of files: identify, then select.
inline void SelectModelForIdentifier(InstrumentModel& model, const QString& identifier)
{
    SelectModel(model, IdentifyModel(model, identifier));
}

// The identifiers of the online-inspection instruments whose thresholds the PC sets.
bool IsOnlineThresholdInstrument(const QString& instrumentId);
