#include "app/TavrineApplication.h"

#include "config/Settings.h"

#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

namespace {
// The program's icon: a small instrument screen with an echo and a gate.
QIcon programIcon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 64 }) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 64.0;
        p.setPen(QPen(QColor(90, 100, 112), 3 * s));
        p.setBrush(QColor(12, 16, 20));
        p.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 8 * s, 8 * s);
        QPainterPath trace;
        trace.moveTo(8 * s, 52 * s);
        trace.lineTo(12 * s, 12 * s);
        trace.lineTo(16 * s, 52 * s);
        trace.lineTo(30 * s, 52 * s);
        trace.lineTo(34 * s, 26 * s);
        trace.lineTo(38 * s, 52 * s);
        trace.lineTo(48 * s, 52 * s);
        trace.lineTo(51 * s, 38 * s);
        trace.lineTo(54 * s, 52 * s);
        trace.lineTo(58 * s, 52 * s);
        p.setPen(QPen(QColor(80, 255, 80), 3 * s));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trace);
        p.setPen(QPen(QColor(255, 40, 40), 4 * s));
        p.drawLine(QPointF(26 * s, 34 * s), QPointF(42 * s, 34 * s));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
} // namespace

TavrineApplication::TavrineApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tavrine for KX"));
    setApplicationDisplayName(QStringLiteral("Tavrine for KX"));
    setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                              .arg(TAVRINE_VERSION_MAJOR)
                              .arg(TAVRINE_VERSION_MINOR)
                              .arg(TAVRINE_VERSION_PATCH)
                              .arg(TAVRINE_VERSION_TWEAK));
    setWindowIcon(programIcon());
}

bool TavrineApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SettingsWriteError& e) {
        QMessageBox::critical(activeWindow(), applicationName(), e.text());
    } catch (const std::exception& e) {
        QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(e.what()));
    }
    return false;
}
