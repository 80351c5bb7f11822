#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Asks where to save a chart as a picture, proposing `proposed`. A name typed
// without an extension gets the one of the chosen filter ("map" under
// "Bitmaps (*.bmp)" is saved as map.bmp), as the formats follow the
// extension. Empty when the user cancels.
QString askPictureFileName(QWidget* parent, const QString& proposed, const QStringList& filters);
