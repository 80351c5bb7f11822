#pragma once
#include "thickness/map/ThicknessResult.h"

#include <QDialog>

class QLabel;

// One pass of the crawler: the thickness along Y of every value on one X
// position, with the defects marked. Several may be open beside the result
// window; each keeps the pass it was opened with.
class PassWindow : public QDialog {
    Q_OBJECT
public:
    PassWindow(double x, const QList<PassPoint>& pass, QWidget* parent = nullptr);

    QImage picture() const;

private:
    class Profile;
    Profile* m_profile = nullptr;
    QLabel* m_position = nullptr;
};
