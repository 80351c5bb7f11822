/*
 * Turns a 12-character instrument identifier into a designation and model class, then turns a
 * designation into a screen kind, its geometry and its columns, filling an InstrumentModel record.
 * An identifier is matched against the exact identifiers first, then its first four characters
 * against the prefixes, and otherwise gives "BWY" class 2. identifyModel sets only the fields that
 * follow from the identifier and returns the designation. selectModel then sets the palette,
 * geometry and designation columns, and it must run second because it overwrites screenCopyBits.
 * currentModel is the one record the wrappers in the header share.
 */
#include "config/ModelRegistry.h"

namespace {

// Identifier columns.
constexpr unsigned OnlineThresholds = 1; // the PC sets the instrument's thresholds

// Searched before the prefixes, so a row here overrides its prefix: "U00108030003" gives ZWT60
// class 2, where prefix "U001" alone would give QMX40 class 1. columns defaults to 0, so only the
// two LQA900 rows get OnlineThresholds.
struct ExactId {
    const char* id;
    const char* designation;
    int kind;
    unsigned columns = 0;
};
constexpr ExactId ExactIds[] = {
    { "U00108030003", "ZWT60", 2 },
    { "U00108030006", "ZWT60", 2 },
    { "U00108040002", "ZWT60", 2 },
    { "U00108030011", "ZWT60", 2 },
    { "U00108030007", "TZB90", 2 },
    { "U00108030001", "QMX30", 1 },
    { "UPTQMX40V1.1", "QMX30", 1 },
    { "QMX400805001", "QMX40", 1 },
    { "QMX400805002", "QMX40", 1 },
    { "U00108000003", "QMX60", 2 },
    { "U00108000001", "ZWT65", 2 },
    { "U10211020010", "ZQV350", 2 },
    { "U01210030004", "PWL930-1", 4 },
    { "U01210030005", "GXR500", 4 },
    { "U01410030036", "GXR320", 3 },
    { "U01411010001", "QMX90", 3 },
    // Two online-inspection instruments: the prefix alone gives the same
    // designation and class, but only these take thresholds from the PC.
    { "U02820171030", "LQA900", 7, OnlineThresholds },
    { "U02821050107", "LQA900", 7, OnlineThresholds },
};

struct Prefix {
    const char* prefix;
    const char* designation;
    int kind;
};
// Compared with identifier.left(4) in table order; the first equal prefix wins. One designation
// may carry different classes, e.g. "U104" gives ARVO50 class 4 and "U107" gives ARVO50 class 7.
constexpr Prefix Prefixes[] = {
    { "U100", "ARVO30", 1 },
    { "U101", "ARVO40", 1 },
    { "U102", "ARVO60", 2 },
    { "U103", "ARVO80", 3 },
    { "U104", "ARVO50", 4 },
    { "U105", "ARVO50P", 4 },
    { "U106", "ARVO35", 6 },
    { "U107", "ARVO50", 7 },
    { "U108", "ARVO50P", 7 },
    { "U001", "QMX40", 1 },
    { "U002", "QMX30", 1 },
    { "U003", "ZWT60", 2 },
    { "U004", "WBT3100", 1 },
    { "U005", "WBT3200", 1 },
    { "U006", "TZB90", 2 },
    { "U007", "QMX60", 2 },
    { "U008", "XRA900K", 2 },
    { "U009", "QMX50P", 4 },
    { "U010", "ZWT65", 2 },
    { "U011", "RVK60", 2 },
    { "U012", "LQA616", 4 },
    { "U013", "TZB50", 6 },
    { "U014", "VZE800", 3 },
    { "U015", "KRY-2000", 1 },
    { "U016", "KRY-3000", 2 },
    { "U017", "QMX50", 4 },
    { "U018", "QMX35", 6 },
    { "U019", "JQR800P", 4 },
    { "U020", "QMX80", 3 },
    { "U021", "PWL930", 4 },
    { "U022", "WQE50", 6 },
    { "U023", "XRA500K", 6 },
    { "U024", "QMX90", 9 },
    { "U025", "LOKA1120", 6 },
    { "U026", "ZQV350", 2 },
    { "U027", "XEQ600", 2 },
    { "U028", "LQA900", 7 },
    { "U029", "PWL930A", 7 },
    { "U030", "YHE3000", 7 },
    { "U031", "ZQV340", 6 },
    { "U032", "LQA920", 7 },
    { "U033", "LQA60", 3 },
};

// kind here is the screen kind (1..6), not the instrument class. Rows name fewer than 12
// designations, so the unused trailing slots are null pointers, which screenKindOf skips.
struct KindRow {
    int kind;
    const char* designations[12];
};
// The first matching row wins; every other designation is kind 2.
constexpr KindRow KindRows[] = {
    { 1, { "ARVO30", "QMX30", "WBT3100" } },
    { 3,
        { "ARVO40", "ARVO80", "QMX40", "WBT3200", "KRY-2000", "VZE800", "PWL930", "QMX80", "GXR320", "QMX90",
            "LQA60" } },
    { 4, { "ARVO50", "QMX50", "JQR800P", "LQA900", "YHE3000", "LQA616", "PWL930-1", "GXR500" } },
    { 6, { "ARVO35", "QMX35", "TZB50", "WQE50", "XRA500K", "LOKA1120", "ZQV340" } },
    { 5, { "QMX50P", "LQA920", "ARVO50P" } },
};

// What sets a designation apart beyond its screen kind.
enum DesignationColumn : unsigned {
    // Single bits, so one designation's columns can be combined with |.
    SwappedProjections = 1,
    OwnThreeFilterBands = 2,
    BytePerPixelScreen = 4,
};
struct DesignationColumns {
    const char* designation;
    unsigned columns;
};
constexpr DesignationColumns DesignationTable[] = {
    { "ARVO50", SwappedProjections },
    { "LQA900", SwappedProjections },
    { "YHE3000", SwappedProjections },
    { "LOKA1120", OwnThreeFilterBands },
    { "QMX90", BytePerPixelScreen },
};

// A designation missing from the table gets 0, so none of these columns are set for it.
unsigned designationColumns(const QString& designation)
{
    for (const DesignationColumns& row : DesignationTable)
        if (designation == QLatin1String(row.designation))
            return row.columns;
    return 0;
}

// The instrument classes whose file list numbers the directory in groups.
bool groupsFileNumbers(int instrumentKind)
{
    return instrumentKind == 4 || instrumentKind == 7;
}

// The aggregate initialisers below fill these fields in exactly this order.
struct Geometry {
    int fileSlotCount, headerLines, headerLineLength, tracePoints, noteLines, noteLineLength, rangePoints,
        pixelsPerPercent, screenHeight, screenWidth, traceHeight, traceWidth;
};
constexpr Geometry SmallScreen512{ 512, 7, 36, 220, 5, 36, 200, 2, 240, 320, 200, 220 };
constexpr Geometry SmallScreen4096{ 4096, 7, 36, 220, 5, 36, 200, 2, 240, 320, 200, 220 };
constexpr Geometry LargeScreen4096{ 4096, 11, 51, 440, 7, 51, 400, 4, 480, 640, 400, 440 };
constexpr Geometry LargeScreen512{ 512, 11, 51, 440, 7, 51, 400, 4, 480, 640, 400, 440 };

// Screen kinds 1 and 3 give the small screen with 512 files, 4 and 6 the small screen with 4096,
// and 5 the large screen with 4096. Kind 2, and any other value such as 0, gives the large screen
// with 512 files.
const Geometry& geometryOf(int screenKind)
{
    switch (screenKind) {
    case 1:
    case 3:
        return SmallScreen512;
    case 4:
    case 6:
        return SmallScreen4096;
    case 5:
        return LargeScreen4096;
    default:
        return LargeScreen512;
    }
}

} // namespace

// Built once on first call and shared by every caller.
const std::array<QRgb, 16>& defaultScreenPalette()
{
    static const std::array<QRgb, 16> palette = {
        qRgb(0x00, 0x00, 0x00),
        qRgb(0x00, 0x00, 0xFF),
        qRgb(0x00, 0xFF, 0x00),
        qRgb(0x00, 0xFF, 0xFF),
        qRgb(0xFF, 0x00, 0x00),
        qRgb(0xFF, 0x00, 0xFF),
        qRgb(0xFF, 0xFF, 0x00),
        qRgb(0xFF, 0xFF, 0xFF),
        qRgb(0x00, 0x00, 0x7F),
        qRgb(0x00, 0x7F, 0x00),
        qRgb(0x00, 0x7F, 0x7F),
        qRgb(0x7F, 0x00, 0x00),
        qRgb(0x7F, 0x00, 0x7F),
        qRgb(0x7F, 0x7F, 0x00),
        qRgb(0x3E, 0xAA, 0xB3),
        qRgb(0x06, 0xD3, 0xEA),
    };
    return palette;
}

// The lambda derives groupedFileNumbers from the class and onlineThresholds from the row's column
// bits. Example: "U02820171030" matches exactly and gives LQA900, class 7, grouped numbers and PC
// thresholds. "U02899999999" only matches prefix "U028" and gets the same designation and class
// but no thresholds.
ModelDesignation lookupModel(const QString& identifier)
{
    const auto designation = [](const char* name, int kind, unsigned columns) {
        return ModelDesignation{ QString::fromLatin1(name), kind, groupsFileNumbers(kind),
            (columns & OnlineThresholds) != 0 };
    };
    for (const ExactId& e : ExactIds)
        if (identifier == QLatin1String(e.id))
            return designation(e.designation, e.kind, e.columns);
    const QString prefix = identifier.left(4);
    // An identifier shorter than four characters skips the prefix table and ends as "BWY".
    if (prefix.size() == 4)
        for (const Prefix& p : Prefixes)
            if (prefix == QLatin1String(p.prefix))
                return designation(p.designation, p.kind, 0);
    return designation("BWY", 2, 0);
}

// Leaves screenKind, geometry and designation columns untouched; the returned designation is meant
// for selectModel.
QString identifyModel(InstrumentModel& model, const QString& identifier)
{
    const ModelDesignation d = lookupModel(identifier);
    model.identifier = identifier;
    model.instrumentKind = d.instrumentKind;
    model.groupedFileNumbers = d.groupedFileNumbers;
    model.onlineThresholds = d.onlineThresholds;
    return d.name;
}

// Example: "QMX50P" is found in the fifth row and gives 5. A designation in no row, such as
// "ZWT60" or "BWY", gives 2.
int screenKindOf(const QString& designation)
{
    for (const KindRow& row : KindRows)
        for (const char* name : row.designations)
            if (name && designation == QLatin1String(name))
                return row.kind;
    return 2;
}

namespace {

// Copies every geometry field and then the flags that depend only on the screen kind.
// screenCopyBits set here can still be raised by selectModel.
void selectGeometry(InstrumentModel& model, int screenKind)
{
    model.screenKind = screenKind;
    const Geometry& g = geometryOf(screenKind);
    model.fileSlotCount = g.fileSlotCount;
    model.headerLines = g.headerLines;
    model.headerLineLength = g.headerLineLength;
    model.tracePoints = g.tracePoints;
    model.noteLines = g.noteLines;
    model.noteLineLength = g.noteLineLength;
    model.rangePoints = g.rangePoints;
    model.pixelsPerPercent = g.pixelsPerPercent;
    model.screenHeight = g.screenHeight;
    model.screenWidth = g.screenWidth;
    model.traceHeight = g.traceHeight;
    model.traceWidth = g.traceWidth;
    // The screen-kind-6 instruments (small screen, 4096 files) differ in
    // their DGS display, result mask, gain steps and pulser; they and screen
    // kind 2 name the DAC curve shapes.
    const bool kind6 = screenKind == 6;
    model.fiveDgsCurves = kind6;
    model.ownResultBits = kind6;
    // Screen kind 6 uses index 6 for the user's own gain step, every other kind index 7.
    model.userGainStepIndex = kind6 ? 6 : 7;
    model.impedanceLowHigh = kind6;
    model.namedDacShapes = kind6 || screenKind == 2;
    // Only screen kind 1 copies its screen at 1 bit per pixel; the others start at 4.
    model.screenCopyBits = screenKind == 1 ? 1 : 4;
}

} // namespace

void selectModel(InstrumentModel& model, const QString& designation)
{
    // Resets the palette to the default on every selection, so no colours from the previous model
    // are kept.
    model.screenPalette = defaultScreenPalette();
    model.designation = designation;
    selectGeometry(model, screenKindOf(designation));
    const unsigned columns = designationColumns(designation);
    model.swappedProjections = (columns & SwappedProjections) != 0;
    model.ownThreeFilterBands = (columns & OwnThreeFilterBands) != 0;
    // Has to come after selectGeometry, which has just set 1 or 4. QMX90 (screen kind 3) first
    // gets 4, then 8 here.
    if (columns & BytePerPixelScreen)
        model.screenCopyBits = 8;
    // The ARVO instruments keep their designation off the settings page.
    model.showsDesignation = !designation.startsWith(QLatin1String("ARVO"));
}

// Every other field keeps its default: empty designation and identifier, instrumentKind 0, an
// all-zero palette, showsDesignation true and no designation columns.
InstrumentModel geometryOfScreenKind(int screenKind)
{
    InstrumentModel model;
    selectGeometry(model, screenKind);
    return model;
}

// A function-local static created on first use; identifyModel(identifier) and
// selectModel(designation) without a record both change this same object.
InstrumentModel& currentModel()
{
    static InstrumentModel model;
    return model;
}
