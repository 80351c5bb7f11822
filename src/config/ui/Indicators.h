#pragma once
#include <QColor>
#include <QWidget>

// A lamp of the instrument panel: a round or rectangular light that is lit
// or dark. The main window shows the connection and the traffic with them,
// the C-scan window its stream.
class Lamp : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Round, Rectangle };
    Lamp(const QString& objectName, Shape shape, QColor litColour, QWidget* parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Shape m_shape;
    QColor m_lit_colour;
    bool m_lit = false;
};
