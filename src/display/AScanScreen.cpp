/*
 * Builds the A-scan picture in layers. redrawScreen paints the background into the grid image
 * through ScreenPainter, and recomputes the leg colour table when leg marking is on. drawTrace
 * paints the trace onto a fresh copy of that background. refreshOutput then copies or scales the
 * result to the fixed output size. Geometry that is not usable nulls the grid and screen images
 * and empties the output. The CurrentRecords overloads choose their parameters through
 * screenParameters, and screenPicture runs the whole sequence on a temporary screen.
 */
#include "display/AScanScreen.h"

#include "config/ModelRegistry.h"
#include "display/ScreenPainter.h"

#include <QPainter>

namespace {
constexpr QImage::Format PictureFormat = QImage::Format_RGB32;
// Geometry beyond any instrument of the family is not drawn.
constexpr int MaxTraceSide = 4096;

// Rejects a trace side of zero, a negative side, and any side above MaxTraceSide.
bool usableGeometry(const InstrumentModel& model)
{
    return model.traceWidth > 0 && model.traceHeight > 0 && model.traceWidth <= MaxTraceSide
        && model.traceHeight <= MaxTraceSide;
}

QImage emptyOutput()
{
    QImage image(AScanScreen::OutputWidth, AScanScreen::OutputHeight, PictureFormat);
    image.fill(Qt::black);
    return image;
}
} // namespace

AScanScreen::AScanScreen()
    : m_imgOutPut(emptyOutput())
    , m_imgBak(emptyOutput())
{
}

void AScanScreen::redrawScreen(const InstrumentModel& model, const InstrumentSettings& params)
{
    if (!usableGeometry(model)) {
        // A null grid makes the next drawTrace try a redraw first.
        m_imgGrid = QImage();
        m_imgScreen = QImage();
        clearScreen();
        return;
    }
    m_imgGrid = QImage(model.traceWidth, model.traceHeight, PictureFormat);
    {
        QPainter painter(&m_imgGrid);
        ScreenPainter screen(painter, model, params);
        screen.paintBackground();
        // The leg table is recomputed only while marking is on; otherwise the table from an
        // earlier redraw stays. Only the striped mode paints the table into the background;
        // paintTrace receives the table in every mode.
        if (params.legMarking != LegMarking::None) {
            m_legColours.compute(model, params);
            if (params.legMarking == LegMarking::StripedBackground)
                screen.paintLegStripes(m_legColours);
        }
        // Later layers paint over earlier ones: background, stripes, graticule, gates, DAC curves,
        // then DGS curves.
        screen.paintGrid();
        screen.paintGateBars();
        screen.paintDacCurves();
        screen.paintDgsCurves();
    }
    m_imgScreen = m_imgGrid;
    refreshOutput();
}

void AScanScreen::drawTrace(
    const InstrumentModel& model, const InstrumentSettings& params, const TraceSampleList& samples)
{
    // The background is also rebuilt when the geometry changed, for example when the model
    // switches from 220 x 200 to 440 x 400.
    if (m_imgGrid.isNull() || !usableGeometry(model)
        || m_imgGrid.size() != QSize(model.traceWidth, model.traceHeight)) {
        // No background for this geometry yet (a frame before any redraw).
        redrawScreen(model, params);
        // A grid that is still null means the geometry is not usable; the redraw has already
        // emptied the output.
        if (m_imgGrid.isNull())
            return;
    }
    // Each frame starts from a clean copy of the background, so the previous trace does not
    // linger.
    m_imgScreen = m_imgGrid;
    {
        QPainter painter(&m_imgScreen);
        ScreenPainter screen(painter, model, params);
        screen.paintTrace(samples, m_legColours);
    }
    refreshOutput();
}

void AScanScreen::clearScreen()
{
    m_imgOutPut = m_imgBak;
}

void AScanScreen::refreshOutput()
{
    // Scaling uses nearest-neighbour sampling, with each axis scaled on its own: 220 x 200 becomes
    // 2 x 2 blocks of one pixel each.
    if (m_imgScreen.size() == QSize(OutputWidth, OutputHeight))
        m_imgOutPut = m_imgScreen;
    else // The small screen's pixels doubled, each pixel kept whole.
        m_imgOutPut = m_imgScreen.scaled(OutputWidth, OutputHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void AScanScreen::redrawScreen(const InstrumentModel& model, const CurrentRecords& records)
{
    redrawScreen(model, screenParameters(records));
}

void AScanScreen::drawTrace(const InstrumentModel& model, const CurrentRecords& records)
{
    drawTrace(model, screenParameters(records), records.trace);
}

const InstrumentSettings& screenParameters(const CurrentRecords& records)
{
    return records.header.settings.inchUnit ? records.storedSettings : records.header.settings;
}

QImage screenPicture(const InstrumentModel& model, const CurrentRecords& records, bool withTrace)
{
    // A new screen carries no leg table from anything drawn earlier.
    AScanScreen screen;
    screen.redrawScreen(model, records);
    if (withTrace)
        screen.drawTrace(model, records);
    return screen.outputImage();
}
