/*
 * Decodes one downloaded file by the kind its name ends in and says what the main window's pages,
 * panels and chart show of it. The three public dispatchFile overloads all reach the private
 * dispatch, optionally with a kept ParameterSetDisplay. Recordings are read through
 * recordingFrameBytes and recordingFrame, so only the waveform-sized frame is decoded. A decoder
 * failure leaves a typed FileRefusal, which refusalText turns into the program's language.
 */
#include "data/Dispatch.h"

#include "config/ModelRegistry.h"
#include "data/AthDisplay.h"
#include "data/CurrentFile.h"
#include "data/ParameterSet.h"
#include "data/ParameterSetDisplay.h"
#include "data/ThicknessDisplay.h"
#include "data/ThicknessFile.h"
#include "data/Waveform.h"
#include "data/WaveformDisplay.h"

#include <algorithm>

QString modelFieldText(const InstrumentModel& model)
{
    return model.showsDesignation ? model.designation : QString();
}

namespace {

// Every call hides all pages first, then shows the settings page plus the listed ones.
void showPages(DecodedFile& f, std::initializer_list<int> pages)
{
    f.pageVisible.fill(false);
    f.pageVisible[PageSettings] = true;
    for (int page : pages)
        f.pageVisible[static_cast<size_t>(page)] = true;
}

// A recording frame is read where a waveform file has its parts; the
// recording may hold more beyond them.
QByteArrayView recordingFrame(QByteArrayView bytes, const InstrumentModel& model)
{
    // Without a layout, or when the bytes are no longer than a waveform file, they are passed on
    // whole and the decoder judges them. Otherwise the extra bytes of a recording are cut off so
    // the waveform size fits.
    if (!hasFileGeometry(model) || bytes.size() <= wavFileSize(model))
        return bytes;
    return bytes.first(wavFileSize(model));
}

void refuse(DecodedFile& f, const QString& reason)
{
    f.ok = false;
    f.refusal = reason;
}

// The typed reason beside the decoder's text: the decoders refuse a file only
// for a missing layout or a size that does not fit it.
FileRefusal refusalOf(FileKind kind, qsizetype size, const InstrumentModel& model)
{
    // The reason is inferred from the kind and the model, not read from the decoder's text.
    FileRefusal r;
    r.size = size;
    r.modelName = model.designation;
    if (kind == FileKind::Ath) {
        // A run has no fixed size, only its header.
        r.reason = RefusalReason::TooShort;
        r.expected = AthHeaderSize;
    } else if (!hasFileGeometry(model)) {
        r.reason = RefusalReason::NoModel;
    } else {
        r.reason = RefusalReason::WrongSize;
        r.expected = kind == FileKind::Set ? setFileSize(model) : wavFileSize(model);
    }
    return r;
}

FileRefusal thicknessRefusal(QByteArrayView bytes, const InstrumentModel& model)
{
    // A thickness file's size depends on its contents, so the expected size is computed from the
    // bytes themselves.
    FileRefusal r = refusalOf(FileKind::Thk, bytes.size(), model);
    if (r.reason == RefusalReason::WrongSize)
        r.expected = expectedThicknessFileSize(bytes, model);
    return r;
}

} // namespace

namespace {

DecodedFile dispatch(const QString& name, QByteArrayView bytes, const QString& currentFileName,
    const QString& currentFileExplain, const InstrumentModel& model, const MessageLookup& messages,
    const CurrentRecords* previous, ParameterSetDisplay* kept)
{
    DecodedFile f;
    f.modelField = modelFieldText(model);
    f.kind = fileKindOfName(name);
    // An unhandled name returns with only modelField set; ok and handled stay false.
    f.handled = f.kind != FileKind::None;
    if (!f.handled)
        return f;

    QString reason;
    bool refused = false;
    // Set before decoding, so the header panels carry the name and description whatever the kind.
    f.records.header.fileName = currentFileName;
    f.records.header.description = currentFileExplain;
    switch (f.kind) {
    case FileKind::Set:
        if (!decodeSetFile(bytes, model, f.records, &reason)) {
            refuse(f, reason);
            refused = true;
            break;
        }
        showPages(f, { PageParameters, PageFileHeader });
        f.display = showParameterSet(f.records, model, messages);
        f.redrawScreen = true;
        break;
    case FileKind::Wav:
    case FileKind::Rec: {
        const QByteArrayView waveform = f.kind == FileKind::Rec ? recordingFrame(bytes, model) : bytes;
        // A kept display may decode the frame itself. Only if it declines does decodeWaveform run
        // and possibly refuse.
        const bool decodedFromKept = kept && kept->decodeKept(waveform, model, f.records);
        if (!decodedFromKept && !decodeWaveform(waveform, model, f.records, &reason)) {
            refuse(f, reason);
            refused = true;
            break;
        }
        // Only a waveform file has a conclusion page; a recording frame shows parameters and
        // header only.
        if (f.kind == FileKind::Wav)
            showPages(f, { PageParameters, PageFileHeader, PageConclusion });
        else
            showPages(f, { PageParameters, PageFileHeader });
        f.display = kept ? kept->show(waveform, f.records, model, messages) : showWaveform(f.records, model, messages);
        f.redrawScreen = true;
        f.drawTrace = true;
        break;
    }
    case FileKind::Thk:
        // Thickness files return early on both paths: failure needs the content-based expected
        // size, and success shows the chart panel instead of the screen panel.
        if (!decodeThicknessFile(bytes, model, f.records, &reason)) {
            refuse(f, reason);
            f.refusalReason = thicknessRefusal(bytes, model);
            return f;
        }
        showPages(f, { PageParameters, PageFileHeader, PageDatabaseFormat, PageNotes, PageThicknessData });
        f.display = showThickness(f.records, model, messages);
        f.ok = true;
        f.activePage = PageThicknessData;
        f.screenPanelVisible = false;
        f.chartPanelVisible = true;
        // Nor has a thickness file: the picture behind the chart is not left from the file before.
        f.clearScreen = true;
        return f;
    case FileKind::Ath:
        // A run carries no parameter block: the unit and probe shown are
        // those of the parameter set decoded last.
        if (previous) {
            f.records.header.settings = previous->header.settings;
            f.records.storedSettings = previous->storedSettings;
        }
        if (!decodeAthHeader(bytes, f.records.crawlerRun)) {
            refuse(f,
                QStringLiteral("the file has %1 bytes, too short for the %2-byte header of a crawler run")
                    .arg(bytes.size())
                    .arg(AthHeaderSize));
            refused = true;
            break;
        }
        showPages(f, { PageAutoThickness });
        f.display = showAthHeader(f.records.crawlerRun, f.records.header, messages);
        f.clearScreen = true;
        break;
    case FileKind::None:
        return f;
    }
    // The shared failure tail for SET, WAV, REC and ATH.
    if (refused) {
        f.refusalReason = refusalOf(f.kind, bytes.size(), model);
        return f;
    }
    f.ok = true;
    // The common success tail: a crawler run opens its own page, and every other kind opens the
    // parameter page with the screen panel in place of the chart.
    f.activePage = f.kind == FileKind::Ath ? PageAutoThickness : PageParameters;
    f.screenPanelVisible = true;
    f.chartPanelVisible = false;
    return f;
}

} // namespace

DecodedFile dispatchFile(const QString& name, QByteArrayView bytes, const QString& currentFileName,
    const QString& currentFileExplain, const InstrumentModel& model, const MessageLookup& messages,
    const CurrentRecords* previous)
{
    // The byte overload never uses a kept display.
    return dispatch(name, bytes, currentFileName, currentFileExplain, model, messages, previous, nullptr);
}

DecodedFile dispatchFile(const QString& name, const CurrentFile& file, const InstrumentModel& model,
    const MessageLookup& messages, const CurrentRecords* previous)
{
    // Reads only what recordingFrameBytes yields, so a REC frame includes the trace places beyond
    // ReceiveLength.
    return dispatchFile(
        name, recordingFrameBytes(name, file, model), file.fileName, file.description, model, messages, previous);
}

DecodedFile dispatchFile(const QString& name, const CurrentFile& file, const InstrumentModel& model,
    const MessageLookup& messages, const CurrentRecords* previous, ParameterSetDisplay& kept)
{
    return dispatch(name, recordingFrameBytes(name, file, model), file.fileName, file.description, model, messages,
        previous, &kept);
}

QString refusalText(const DecodedFile& decoded, const QString& fileName, const ProgramTextLookup& texts)
{
    // No text for a file that was shown or whose name was not handled.
    if (decoded.ok || !decoded.handled)
        return {};
    const FileRefusal& r = decoded.refusalReason;
    switch (r.reason) {
    case RefusalReason::NoModel:
        return texts("FileRefusedNoModel").arg(fileName);
    case RefusalReason::WrongSize:
        // Fills the name, byte count, kind and model, then the expected size, in that order.
        return texts("FileRefusedSize")
            .arg(fileName)
            .arg(r.size)
            .arg(fileKindText(decoded.kind), r.modelName)
            .arg(r.expected);
    case RefusalReason::TooShort:
        return texts("FileRefusedTooShort").arg(fileName).arg(r.size).arg(r.expected).arg(fileKindText(decoded.kind));
    case RefusalReason::None:
        break;
    }
    // A refusal without a typed reason falls back to the decoder's English text.
    return decoded.refusal;
}

QByteArrayView recordingFrameBytes(const QString& name, const CurrentFile& file, const InstrumentModel& model)
{
    const QByteArrayView valid = file.validBytes();
    // Only a recording with a layout and at least a whole parameter set is extended; everything
    // else is read as the valid bytes alone.
    if (fileKindOfName(name) != FileKind::Rec || !hasFileGeometry(model) || valid.size() < setFileSize(model))
        return valid;
    // Playback loads the recording's parameter set (ReceiveLength counts only
    // that) and then places each frame's trace and results where a waveform
    // file has them, beyond ReceiveLength: those places are read as well.
    const qsizetype frameEnd = std::max<qsizetype>(valid.size(), wavFileSize(model));
    return QByteArrayView(file.ReceiveBuffer).first(std::min<qsizetype>(frameEnd, file.ReceiveBuffer.size()));
}
