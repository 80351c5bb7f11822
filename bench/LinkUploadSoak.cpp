// Soak run of the upload: images (1 MB unless told) written through the
// simulator's protocol core, one reply in ten spoilt with a fault of a random
// kind (no reply, wrong checksum, refused, another letter, split by a pause,
// late, sent twice, noise in front), in virtual time. The late replies of an
// upload come 1, 3.5, 4.5 or 8 s late and the repeats right behind their
// reply or 400 ms after, by turns; every fourth upload is a parameter set.
// The instrument's acknowledgement names no frame, so the danger is a
// repeated or late reply taken for another frame's and an image written
// with a frame missing. Every upload must end either with the image the
// instrument stores identical to the file, or failed with a message: never
// complete with a different image, never hung. Prints the figures.
// Usage: bench_link_upload_soak [uploads] [seed] [image KB]
#include "SimulatedInstrumentBench.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/Upload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>
#include <optional>

namespace {

constexpr quint32 StartAddress = 0x020000;
constexpr int LateMs[] = { 1000, 3500, 4500, 8000 };
constexpr int RepeatGapMs[] = { 0, 400 };

QByteArray upgradeFile(quint32 seed, int size)
{
    QByteArray b(size, '\0');
    quint32 x = seed * 2654435761u + 1;
    for (int i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<char>(x >> 24);
    }
    b[size - 7] = static_cast<char>(StartAddress >> 16);
    b[size - 6] = static_cast<char>(StartAddress >> 8);
    b[size - 5] = static_cast<char>(StartAddress);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int uploads = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
    const quint32 seed = argc > 2 ? QByteArray(argv[2]).toUInt() : 4242;
    const int imageSize = (argc > 3 ? QByteArray(argv[3]).toInt() : 1024) * 1024;
    QTemporaryDir dir;
    setProgramDir(dir.path());
    writeSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));

    int identical = 0, failed = 0, wrong = 0, hangs = 0;
    qint64 frames = 0, virtualMs = 0;
    QElapsedTimer wall;
    wall.start();
    for (int n = 1; n <= uploads; ++n) {
        SimConfig config;
        config.faults = { FaultRule{ std::nullopt, 0.1 } };
        config.faultFrom = 2; // the connect goes through; every upload frame may fail
        config.seed = seed + quint32(n);
        config.delayMs = LateMs[n % std::size(LateMs)];
        config.repeatGapMs = RepeatGapMs[(n / 2) % std::size(RepeatGapMs)];
        const bool parameterSet = n % 4 == 0;
        SimulatedInstrumentBench bench(config);
        if (!bench.connectNow()) {
            std::fprintf(stderr, "upload %d: no connection\n", n);
            return 1;
        }
        UploadImage::Refusal refusal;
        const QByteArray bytes = upgradeFile(seed + quint32(n), imageSize);
        const QString id = QStringLiteral("U02012080001");
        const UploadImage image = parameterSet
            ? UploadImage::parameterSet(QStringLiteral("SOAK.SET"), bytes, id, id, &refusal)
            : UploadImage::firmware(bytes, &refusal);
        std::optional<UploadResult> result;
        QObject::connect(&bench.link->upload(), &Upload::finished, [&result](const UploadResult& r) { result = r; });
        const qint64 startMs = bench.clock.nowMs();
        bench.link->upload().start(image);
        if (!bench.runUntil([&] { return result.has_value(); }, 24LL * 3600 * 1000)) {
            ++hangs;
            std::fprintf(stderr, "upload %d: hangs\n", n);
            continue;
        }
        virtualMs += bench.clock.nowMs() - startMs;
        frames += bench.written.size();
        const SimWrites& writes = bench.instrument->writes();
        const QByteArray stored = (parameterSet ? writes.parameterSet : writes.firmware).mid(image.address());
        const bool same = stored == image.paddedBytes();
        const char* verdict = "?";
        if (result->outcome == UploadOutcome::Complete && same) {
            ++identical;
            verdict = "whole";
        } else if (result->outcome == UploadOutcome::GaveUp) {
            ++failed;
            verdict = "failed with a message";
        } else {
            ++wrong;
            verdict = "WRONG";
        }
        std::fprintf(stderr, "upload %d (%s, late %d ms, repeat gap %d ms): %s, %lld frames, %.0f s virtual\n", n,
            parameterSet ? "parameter set" : "firmware", config.delayMs, config.repeatGapMs, verdict,
            static_cast<long long>(bench.written.size()), (bench.clock.nowMs() - startMs) / 1000.0);
    }
    std::printf("%d KB uploads with one reply in ten spoilt (every fault kind, late and repeated replies included):\n",
        imageSize / 1024);
    std::printf("uploads tried %d: whole %d, failed with a message %d, wrong %d, hung %d\n", uploads, identical, failed,
        wrong, hangs);
    std::printf("frames sent %lld, virtual time %.0f s, wall time %.0f s\n", static_cast<long long>(frames),
        virtualMs / 1000.0, wall.elapsed() / 1000.0);
    return wrong == 0 && hangs == 0 ? 0 : 1;
}
