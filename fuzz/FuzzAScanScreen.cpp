// The A-scan screen drawn from any file bytes, as the main window draws it
// after a dispatch. The first byte chooses the instrument (one model of each
// screen kind) and whether the rest is a parameter set or a waveform; the
// file is padded with zeros to the model's layout, so every input reaches the
// drawing. The screen's loops run as far as the file's values say (sound
// paths, DAC and DGS curves stepped along the sweep, leg stripes), so each
// input must be drawn quickly, inside the pictures and without undefined
// behaviour. One screen is kept across inputs, as the main window keeps its
// own: a waveform's trace may land on the background of the file before.
// The seeds are demonstration files (some with a setting changed: leg
// stripes, radio-frequency trace, a DGS block on a five-curve instrument)
// with their choosing byte in front.
#include "config/ModelRegistry.h"
#include "data/Dispatch.h"
#include "data/FileLayout.h"
#include "display/AScanScreen.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QString message(int n)
{
    return QString::number(n);
}

InstrumentModel ModelNamed(const char* designation)
{
    InstrumentModel m;
    selectModel(m, QLatin1String(designation));
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Screen kinds 1 to 6: small and large screens, grouped result numbering, five DGS curves.
    static const InstrumentModel models[] = {
        ModelNamed("QMX30"),
        ModelNamed("ZWT60"),
        ModelNamed("QMX80"),
        ModelNamed("ARVO50"),
        ModelNamed("QMX50P"),
        ModelNamed("LOKA1120"),
    };
    static AScanScreen screen;
    if (size == 0)
        return 0;
    const bool waveform = (data[0] & 1) != 0;
    const InstrumentModel& model = models[(data[0] >> 1) % std::size(models)];
    QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const int layout = waveform ? wavFileSize(model) : setFileSize(model);
    if (file.size() < layout)
        file.append(QByteArray(layout - file.size(), '\0'));

    const QString name = waveform ? QStringLiteral("F.WAV") : QStringLiteral("F.SET");
    const DecodedFile f = dispatchFile(name, file, name, QString(), model, &message);
    if (f.redrawScreen)
        screen.redrawScreen(model, f.records);
    if (f.drawTrace)
        screen.drawTrace(model, f.records);
    if (screen.outputImage().size() != QSize(AScanScreen::OutputWidth, AScanScreen::OutputHeight))
        std::abort();
    return 0;
}
