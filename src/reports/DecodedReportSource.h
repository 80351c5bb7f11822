#pragma once
#include "reports/ReportSource.h"

#include <QString>

struct DecodedFile;
struct ThicknessNoteRow;
struct ThicknessReadingRow;
struct InstrumentModel;

// The one way a report source is made, for the main window and the tool
// alike: the pages of `decoded` (the file named `fileName`, decoded with
// `model`), the report header as the user left it, the screen picture, the
// captions of the language `languageName` and the readings of a thickness
// file with their notes.
ReportSource buildReportSource(const QString& fileName, const InstrumentModel& model, const DecodedFile& decoded,
    const ReportHeaderSettings& header, const QImage& screen, const QString& languageName,
    const QList<ReportSource::ThicknessReading>& thicknessReadings = {});

// The report source of a file decoded without any window (the command-line
// tool, batch reports): the screen picture drawn as the window draws it and
// the readings taken from the file. A conclusion the file itself gives
// replaces the header's inspection result, as it replaces the memo on the
// window.
ReportSource reportSourceOfDecodedFile(const QString& fileName, const InstrumentModel& model,
    const DecodedFile& decoded, const ReportHeaderSettings& header, const QString& languageName);

// The readings of the thickness work tables with their notes, each note
// under the reading it belongs to, in the order given.
QList<ReportSource::ThicknessReading> thicknessReadingsOf(
    const QList<ThicknessReadingRow>& readings, const QList<ThicknessNoteRow>& notes);

// The report header kept in the bytes of a settings file (the keys the
// settings page's Apply writes; UTF-8, or the Chinese code page of older
// programs), the inspection result and opinion included. Missing keys read
// as their defaults.
ReportHeaderSettings reportHeaderFromSettingsFile(const QByteArray& bytes);
// The same from the program's own settings file.
ReportHeaderSettings storedReportHeader();
