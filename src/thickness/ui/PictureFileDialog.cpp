/*
 * Runs a save dialog for chart pictures in which the suffix added to typed names follows the
 * selected name filter.
 */
#include "thickness/ui/PictureFileDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace {

// "Bitmaps (*.bmp)" gives "bmp".
QString extensionOf(const QString& filter)
{
    // Takes the first "*.ext" in a filter; a filter without one gives an empty suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

QString askPictureFileName(QWidget* parent, const QString& proposed, const QStringList& filters)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(extensionOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(extensionOf(filter)); });
    dialog.selectFile(proposed);
    // Cancelling, or accepting with no file selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}
