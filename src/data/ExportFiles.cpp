/*
 * Builds what the export commands write, returning names and byte arrays for the caller to write:
 * the name proposed in the save dialog, the pair of data file and side file, and the parameter
 * image with its path. The image is cut from the file at the parameter-block offset of the given
 * model, so the model must be the one the file was read with.
 */
#include "data/ExportFiles.h"

#include "config/FolderNames.h"

#include "data/FileLayout.h"
#include "data/SideFile.h"

namespace {
// A downloaded file's cached name ends in "---" and the instrument's 8-character name.
constexpr qsizetype LabelTailSize = 11;
} // namespace

bool isExportableKind(const QString& kind)
{
    return kind == QLatin1String("SET") || kind == QLatin1String("WAV") || kind == QLatin1String("THK");
}

QString proposedExportName(const QString& cachedName)
{
    // The cached name is the instrument's; what the dialog proposes is a file name.
    const QString proposal = cachedName.left(qMax<qsizetype>(0, cachedName.size() - LabelTailSize));
    // A 13-character cached name such as "12---" plus eight characters keeps left(2), "12". A name
    // of 11 or fewer characters gives an empty proposal, which is returned without going through
    // safeFileName.
    return proposal.isEmpty() ? proposal : safeFileName(proposal);
}

QList<WholeFileContent> exportedFiles(const QString& chosenPath, const QString& kind, QByteArrayView bytes,
    const QString& instrumentName, const QString& instrumentId)
{
    return {
        { chosenPath + QLatin1Char('.') + kind, bytes.toByteArray() },
        { chosenPath + QStringLiteral(".LOG"), sideFileBytes(instrumentName, instrumentId) },
    };
}

QByteArray ParameterImage(QByteArrayView file, const QString& shownFileName, const InstrumentModel& model)
{
    QByteArray image = instrumentNameField(shownFileName.left(qMax<qsizetype>(0, shownFileName.size() - 4)));
    image += "SET";
    const qsizetype offset = parameterBlockOffset(model);
    // Counts how many of the block's bytes the file holds past the offset, clamped to
    // 0..ParameterBlockSize. A file that ends before the offset gives 0, and the slice is then
    // skipped.
    const qsizetype present = qBound<qsizetype>(0, file.size() - offset, qsizetype(ParameterBlockSize));
    if (present > 0)
        image += file.sliced(offset, present).toByteArray();
    image += QByteArray(ParameterBlockSize - present, '\0');
    return image;
}

QString parameterImagePath(const QString& chosenPath)
{
    return chosenPath + QStringLiteral(".BIN");
}
