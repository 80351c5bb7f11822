#pragma once
#include <QWidget>

#include <array>

class QLabel;
class QLCDNumber;
class QToolButton;
class LanguageFile;

// The row above the data pages: the four buttons that move through the data
// cache (first, prior, next, last), the position and count counters, and the
// brand's support link where the brand has one.
class CachePositionBar : public QWidget {
    Q_OBJECT
public:
    explicit CachePositionBar(QWidget* parent = nullptr);

    // Position 1-based, 0 when the cache is empty.
    void showPosition(int position, int count);
    int shownPosition() const;
    int shownCount() const;
    // Tool tips of the four buttons (messages "first record" ...).
    void setButtonHints(const QStringList& hints);
    void translateCounterHints(const LanguageFile& lf, const QString& window);
    // Shows the support link to `web`.
    void showSupportLink(const QString& web);

Q_SIGNALS:
    // 0 first, 1 prior, 2 next, 3 last.
    void navigate(int button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QToolButton*, 4> m_buttons{};
    QLCDNumber* m_position = nullptr;
    QLCDNumber* m_count = nullptr;
    QLabel* m_supportLink = nullptr;
};
