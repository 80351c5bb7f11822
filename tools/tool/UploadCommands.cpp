// tavrine-tool upgrade --port PATH FILE
// tavrine-tool upload-set --port PATH FILE.SET
//
// The program's firmware upgrade and parameter upload without windows. The
// file is checked before the port is touched (an upgrade file larger than
// the instrument takes, a set stored by an instrument of another screen
// kind: exit status 2, nothing sent). A parameter set needs its side file
// (FILE.LOG, as download --out writes it) for the identifier of the
// instrument that stored it. Progress goes to standard error.
#include "Subcommand.h"
#include "ToolLink.h"
#include "ToolSupport.h"

#include "config/RegularFile.h"
#include "data/SideFile.h"
#include "link/UploadImage.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

// Each block may take three tries of each of its frames, and restarts.
constexpr int UploadWaitMs = 24 * 60 * 60 * 1000;

// Reads a regular file, at most `limit` bytes of it.
bool readFile(const QString& path, QByteArray* bytes, QString* reason, qsizetype limit)
{
    const FileRead read = readFileStart(path, limit);
    if (!read.ok()) {
        *reason
            = read.status == FileReadStatus::NotRegularFile ? QStringLiteral("not a regular file") : read.systemReason;
        return false;
    }
    *bytes = read.bytes;
    return true;
}

QString refusalReason(UploadImage::Refusal refusal, const QString& path, const QString& detail = QString())
{
    switch (refusal) {
    case UploadImage::Refusal::None:
        break;
    case UploadImage::Refusal::Empty:
        return QStringLiteral("%1 is empty").arg(path);
    case UploadImage::Refusal::TooLarge:
        return QStringLiteral("%1 is larger than the instrument takes (at most %2 bytes)")
            .arg(path)
            .arg(UploadImage::BufferSize);
    case UploadImage::Refusal::NoTrailer:
        return QStringLiteral("%1 is too short to be an upgrade file").arg(path);
    case UploadImage::Refusal::NotParameterSet:
        return QStringLiteral("%1 is not a parameter set (.SET)").arg(path);
    case UploadImage::Refusal::OtherScreenKind:
        return QStringLiteral("%1 was stored by an instrument with another screen").arg(path);
    case UploadImage::Refusal::NotSetOfModel:
        return QStringLiteral("%1 is not a parameter set of the connected instrument: %2").arg(path, detail);
    case UploadImage::Refusal::BeyondAddresses:
        return QStringLiteral("%1 would be written past the end of the instrument's memory (its start address and "
                              "size reach beyond 0xFFFFFF)")
            .arg(path);
    }
    return QString();
}

int upload(const QString& port,
    const std::function<UploadImage(const QString& connected, UploadImage::Refusal*, QString* detail)>& make,
    const QString& path)
{
    ToolLink tool(port);
    if (!tool.connect())
        return ExitFailed;
    UploadImage::Refusal refusal;
    QString detail;
    const UploadImage image = make(tool.link().session().instrumentId, &refusal, &detail);
    if (refusal != UploadImage::Refusal::None) {
        tool.disconnect();
        return Refuse(refusalReason(refusal, path, detail));
    }
    // What goes where, before the first block: the file, its size, its start
    // address and the instrument that takes it.
    std::fprintf(stderr, "writing %s: %lld bytes from address 0x%06X in %d blocks into the %s (%s)\n", qPrintable(path),
        static_cast<long long>(image.size()), image.address(), image.blockCount(),
        qPrintable(tool.link().session().connectedModel.designation), qPrintable(tool.link().session().instrumentId));
    std::optional<UploadResult> result;
    Upload& up = tool.link().upload();
    QObject::connect(&up, &Upload::finished, [&result](const UploadResult& r) { result = r; });
    QObject::connect(&up, &Upload::progressed, [](const UploadProgress& p) {
        if (p.step == 1)
            std::fprintf(stderr, "block %d/%d\n", p.block + 1, p.blockCount);
    });
    up.start(image);
    tool.waitUntil([&] { return result.has_value(); }, UploadWaitMs);
    tool.disconnect();
    if (!result)
        return Fail(QStringLiteral("the upload did not end"));
    switch (result->outcome) {
    case UploadOutcome::Complete:
        std::fprintf(stderr, "%s: %lld bytes in %d blocks written\n", qPrintable(path),
            static_cast<long long>(image.size()), result->blocksWritten);
        return ExitSuccess;
    case UploadOutcome::GaveUp:
        return Fail(QStringLiteral("the instrument does not answer; %1 of %2 blocks were confirmed, so it holds an "
                                   "incomplete image")
                        .arg(result->blocksWritten)
                        .arg(result->blockCount));
    default:
        return Fail(QStringLiteral("the upload stopped after %1 of %2 blocks were confirmed")
                        .arg(result->blocksWritten)
                        .arg(result->blockCount));
    }
}

std::optional<std::pair<QString, QString>> portAndFile(const QStringList& args, const char* usage, int* status)
{
    QString error;
    const std::optional<ParsedArguments> parsed = parseArguments(args, { QStringLiteral("--port") }, &error);
    if (!parsed) {
        *status = Refuse(error);
        return std::nullopt;
    }
    const QString port = parsed->options.value(QStringLiteral("--port"));
    if (port.isEmpty() || parsed->positional.size() != 1) {
        *status = Refuse(QString::fromLatin1(usage));
        return std::nullopt;
    }
    return std::make_pair(port, parsed->positional.first());
}

} // namespace

int runUpgrade(const QStringList& args)
{
    int status = ExitUsage;
    const auto given = portAndFile(args, "usage: tavrine-tool upgrade --port PATH FILE", &status);
    if (!given)
        return status;
    const auto& [port, path] = *given;
    QByteArray bytes;
    QString reason;
    if (!readFile(path, &bytes, &reason, UploadImage::BufferSize + 1))
        return Refuse(QStringLiteral("cannot read %1: %2").arg(path, reason));
    UploadImage::Refusal refusal;
    const UploadImage image = UploadImage::firmware(bytes, &refusal);
    if (refusal != UploadImage::Refusal::None)
        return Refuse(refusalReason(refusal, path));
    return upload(
        port,
        [&image](const QString&, UploadImage::Refusal* r, QString*) {
            *r = UploadImage::Refusal::None;
            return image;
        },
        path);
}

int runUploadSet(const QStringList& args)
{
    int status = ExitUsage;
    const auto given = portAndFile(args, "usage: tavrine-tool upload-set --port PATH FILE.SET", &status);
    if (!given)
        return status;
    const auto& [port, path] = *given;
    const QString name = QFileInfo(path).fileName().toUpper();
    if (!name.endsWith(QLatin1String("SET")))
        return Refuse(refusalReason(UploadImage::Refusal::NotParameterSet, path));
    // The instrument that stored it, from its side file only: a parameter
    // set is written only into an instrument of the same model.
    const QString storedBy
        = sideFileIdentifierIn(readFileStart(siblingOfKind(path, QStringLiteral("LOG")), SideFileSize).bytes);
    if (storedBy.isEmpty())
        return Refuse(QStringLiteral("%1 has no side file (.LOG) naming the instrument that stored it").arg(path));
    QByteArray bytes;
    QString reason;
    if (!readFile(path, &bytes, &reason, UploadImage::BufferSize + 1))
        return Refuse(QStringLiteral("cannot read %1: %2").arg(path, reason));
    return upload(
        port,
        [&](const QString& connected, UploadImage::Refusal* r, QString* detail) {
            return UploadImage::parameterSet(name, bytes, storedBy, connected, r, detail);
        },
        path);
}
