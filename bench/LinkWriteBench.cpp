// The screen copy of a large-screen instrument and an upload of 64 KB against
// the simulator pacing its bytes at 38400 baud: the wall time from the
// command to its end, against the pure line time of every byte of the
// exchange both ways (requests and replies, 10 bits a byte, from the
// simulator's log).
#include "LinkBenchSupport.h"
#include "SimulatorProcess.h"
#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "link/Comm.h"
#include "link/Frame.h"
#include "link/InstrumentLink.h"
#include "link/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// One byte on the line is 10 bits (start, eight data, stop), so at 38400 baud it takes 10 × 1000 /
// 38400 ≈ 0.26 ms; a 1035-byte page comes to about 270 ms.
constexpr double ByteMs = 10.0 * 1000.0 / 38400.0;
// A large-screen instrument with a 4-bit screen: 640 x 480, 150 pages.
constexpr const char* LargeScreenIdentifier = "U00712080001";
constexpr int UploadSize = 64 * 1024;

// Runs `start` on a connected link until `done`; prints wall against line time.
bool measure(const char* title, const QString& letter, const std::function<void(InstrumentLink&)>& start,
    const std::function<bool()>& done, InstrumentLink& link, SimulatorProcess& sim)
{
    // Taken before the command starts so that the log lines of the connect and of any earlier
    // measurement fall before it and are skipped below.
    const qint64 startUs = simLogNow();
    QElapsedTimer wall;
    wall.start();
    start(link);
    // Ten minutes at most; on timeout nothing is printed but the failure, and the caller sees
    // false.
    if (!waitUntil(done, 600000)) {
        std::fprintf(stderr, "%s did not finish\n", title);
        return false;
    }
    const double wallMs = wall.nsecsElapsed() / 1e6;
    qint64 bytes = 0;
    int exchanges = 0;
    // Counts both directions of every exchange of this command: a request's bytes from its logged
    // detail, read as two characters per byte plus the frame overhead, and a reply's bytes from
    // the count logged as its detail.
    for (const SimulatorProcess::LogLine& l : sim.log()) {
        // The letter keeps only this command's frames: Q for the screen copy, R for the upload.
        if (l.us < startUs || l.letter != letter)
            continue;
        if (l.event == QLatin1String("rx")) {
            bytes += l.detail.size() / 2 + Frame::Overhead;
            ++exchanges;
        } else if (l.event == QLatin1String("tx")) {
            bytes += l.detail.toLongLong();
        }
    }
    // For example, 100,000 bytes give about 26,042 ms; a ratio near 1 means the program adds
    // little beyond the line itself.
    const double lineMs = bytes * ByteMs;
    std::printf("%-36s %d exchanges, %lld bytes on the line: wall %.0f ms, line time %.0f ms, ratio %.3f\n", title,
        exchanges, static_cast<long long>(bytes), wallMs, lineMs, wallMs / lineMs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramDir(dir.path());
    SimulatorProcess sim({ QStringLiteral("--id"), QLatin1String(LargeScreenIdentifier) });
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    SystemClock clock;
    Comm comm(clock);
    QuietShell shell;
    FixedPortPrompts prompts(sim.portPath());
    InstrumentModel model;
    InstrumentLink link(comm, clock, model, shell, prompts);
    link.connection().setShowIdentifiedMs(0);
    link.connectInstrument();
    if (!waitUntil([&] { return link.connection().state() == ConnectionState::Connected; }, 15000)) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    std::printf("against the simulator paced at 38400 baud\n");

    // Filled by the finished signal; the done test given to measure polls it.
    std::optional<ScreenCopyResult> copied;
    QObject::connect(&link.screenCopy(), &ScreenCopy::finished, [&](const ScreenCopyResult& r) { copied = r; });
    const bool copyOk = measure(
        "screen copy, 640 x 480 at 4 bits", QStringLiteral("Q"), [](InstrumentLink& l) { l.screenCopy().start(); },
        [&] { return copied.has_value(); }, link, sim);
    // The || stops before copied is read when measure timed out and it may still be empty.
    if (!copyOk || copied->outcome != ScreenCopyOutcome::Complete)
        return 1;

    // A fixed pattern, so every run uploads the same bytes.
    QByteArray file(UploadSize, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = static_cast<char>(i * 13 + (i >> 8));
    UploadImage::Refusal refusal;
    const UploadImage image = UploadImage::firmware(file, &refusal);
    std::optional<UploadResult> uploaded;
    QObject::connect(&link.upload(), &Upload::finished, [&](const UploadResult& r) { uploaded = r; });
    const bool uploadOk = measure(
        "upload of 64 KB (17 blocks)", QStringLiteral("R"), [&image](InstrumentLink& l) { l.upload().start(image); },
        [&] { return uploaded.has_value(); }, link, sim);
    // Disconnects whatever the upload's outcome; the wait's result is not checked.
    link.disconnectInstrument();
    waitUntil([&] { return link.connection().state() == ConnectionState::Disconnected; }, 15000);
    // The && keeps uploaded from being read unless the upload finished within the limit.
    return uploadOk && uploaded->outcome == UploadOutcome::Complete ? 0 : 1;
}
