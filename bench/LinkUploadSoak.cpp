// Soak run of the upload: images of 1 MB written through the simulator's
// protocol core, one reply in ten spoilt with a fault of a random kind (no
// reply, wrong checksum, refused, another letter, split by a pause, late),
// in virtual time. The instrument's acknowledgement names no frame, so the
// danger is a late reply taken for the next frame's and an image written
// with a frame missing. Every upload must end either with the image the
// instrument stores identical to the file, or given up (message 34): never
// complete with a different image. Prints the figure.
// Usage: bench_link_upload_soak [uploads] [seed]
#include "SimulatedInstrumentBench.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "link/Upload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

constexpr int ImageSize = 1024 * 1024;
constexpr quint32 StartAddress = 0x020000;

QByteArray upgradeFile(quint32 seed)
{
    QByteArray b(ImageSize, '\0');
    quint32 x = seed * 2654435761u + 1;
    for (int i = 0; i < ImageSize; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<char>(x >> 24);
    }
    b[ImageSize - 7] = static_cast<char>(StartAddress >> 16);
    b[ImageSize - 6] = static_cast<char>(StartAddress >> 8);
    b[ImageSize - 5] = static_cast<char>(StartAddress);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int uploads = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
    const quint32 seed = argc > 2 ? QByteArray(argv[2]).toUInt() : 4242;
    QTemporaryDir dir;
    SetProgramDir(dir.path());
    WriteSetting(QStringLiteral("RETIME"), QStringLiteral("ReTime"), QStringLiteral("3"));

    int identical = 0, gaveUp = 0, wrong = 0, hangs = 0;
    qint64 frames = 0, virtualMs = 0;
    QElapsedTimer wall;
    wall.start();
    for (int n = 1; n <= uploads; ++n) {
        SimConfig config;
        config.faults = { FaultRule{ std::nullopt, 0.1 } };
        config.faultFrom = 2; // the connect goes through; every upload frame may fail
        config.seed = seed + quint32(n);
        SimulatedInstrumentBench bench(config);
        if (!bench.connectNow()) {
            std::fprintf(stderr, "upload %d: no connection\n", n);
            return 1;
        }
        UploadImage::Refusal refusal;
        const UploadImage image = UploadImage::firmware(upgradeFile(seed + quint32(n)), &refusal);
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
        const QByteArray stored = bench.instrument->writes().firmware.mid(StartAddress);
        const bool same = stored == image.paddedBytes();
        const char* verdict = "?";
        if (result->outcome == UploadOutcome::Complete && same) {
            ++identical;
            verdict = "identical";
        } else if (result->outcome == UploadOutcome::GaveUp) {
            ++gaveUp;
            verdict = "given up (message 34)";
        } else {
            ++wrong;
            verdict = "WRONG";
        }
        std::fprintf(stderr, "upload %d: %s, %lld frames, %.0f s virtual\n", n, verdict,
            static_cast<long long>(bench.written.size()), (bench.clock.nowMs() - startMs) / 1000.0);
    }
    std::printf("1 MB uploads with one reply in ten spoilt (every fault kind, late replies included):\n");
    std::printf("uploads tried %d: identical %d, given up with message 34 %d, wrong %d, hangs %d\n", uploads, identical,
        gaveUp, wrong, hangs);
    std::printf("frames sent %lld, virtual time %.0f s, wall time %.0f s\n", static_cast<long long>(frames),
        virtualMs / 1000.0, wall.elapsed() / 1000.0);
    return wrong == 0 && hangs == 0 ? 0 : 1;
}
