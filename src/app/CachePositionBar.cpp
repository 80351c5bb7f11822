/*
 * Builds the row above the data pages: four navigator buttons, two four-digit LCD counters and a
 * support link that starts hidden. A click on button i emits navigate(i) with its index 0..3.
 * showPosition() writes the counters, and shownPosition() and shownCount() read them back. The
 * support link stores its web address in its own tooltip, and an event filter installed on the
 * label opens that address on a mouse release.
 */
#include "app/CachePositionBar.h"

#include "config/Language.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

CachePositionBar::CachePositionBar(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* navigator = new QWidget(this);
    navigator->setObjectName(QStringLiteral("DBNavigator"));
    auto* navLayout = new QHBoxLayout(navigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->setSpacing(1);
    // The icon order matches the indices navigate() emits: 0 first, 1 prior, 2 next, 3 last.
    const QStyle::StandardPixmap icons[4] = { QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
        QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward };
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(navigator);
        b->setIcon(style()->standardIcon(icons[i]));
        b->setFixedSize(26, 22);
        m_buttons[i] = b;
        navLayout->addWidget(b);
        // i is captured by value, so each button emits its own index rather than the final loop
        // value.
        connect(b, &QToolButton::clicked, this, [this, i] { Q_EMIT navigate(i); });
    }
    row->addWidget(navigator);
    row->addSpacing(8);

    // Four digits each, so a position or count above 9999 does not fit the counter.
    m_position = new QLCDNumber(4, this);
    m_position->setObjectName(QStringLiteral("iOdometer1"));
    m_position->setToolTip(QStringLiteral("当前位置"));
    m_count = new QLCDNumber(4, this);
    m_count->setObjectName(QStringLiteral("iOdometer2"));
    m_count->setToolTip(QStringLiteral("缓存数据总数"));
    for (QLCDNumber* o : { m_position, m_count }) {
        o->setSegmentStyle(QLCDNumber::Flat);
        o->setFixedSize(54, 22);
        o->setStyleSheet(QStringLiteral("QLCDNumber{background:#10202a;color:#40ff60;border:1px solid #556;}"));
    }
    row->addWidget(m_position);
    row->addWidget(new QLabel(QStringLiteral("/"), this));
    row->addWidget(m_count);
    row->addStretch(1);

    m_supportLink = new QLabel(QStringLiteral("技术支持"), this);
    m_supportLink->setObjectName(QStringLiteral("Label36"));
    m_supportLink->setCursor(Qt::PointingHandCursor);
    m_supportLink->setStyleSheet(QStringLiteral("color:#0645ad;text-decoration:underline;"));
    // Hidden until showSupportLink() gives it an address.
    m_supportLink->setVisible(false);
    // A QLabel has no clicked signal, so clicks reach it through eventFilter().
    m_supportLink->installEventFilter(this);
    row->addWidget(m_supportLink);
}

void CachePositionBar::showPosition(int position, int count)
{
    m_position->display(position);
    m_count->display(count);
}

int CachePositionBar::shownPosition() const
{
    return m_position->intValue();
}

int CachePositionBar::shownCount() const
{
    return m_count->intValue();
}

void CachePositionBar::setButtonHints(const QStringList& hints)
{
    // Hints beyond the fourth are ignored; with fewer than four hints, the remaining buttons keep
    // their tooltips.
    for (int i = 0; i < 4 && i < hints.size(); ++i)
        m_buttons[i]->setToolTip(hints[i]);
}

void CachePositionBar::translateCounterHints(const LanguageFile& lf, const QString& window)
{
    // Each counter is looked up by its object name with the key "Hint"; its current tooltip is the
    // fallback when no translation exists.
    for (QLCDNumber* o : { m_position, m_count })
        o->setToolTip(lf.translation(window, o->objectName(), QStringLiteral("Hint"), o->toolTip()));
}

void CachePositionBar::showSupportLink(const QString& web)
{
    // The tooltip both shows the address and stores it for eventFilter() to read.
    m_supportLink->setToolTip(web);
    m_supportLink->setVisible(true);
}

bool CachePositionBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_supportLink && event->type() == QEvent::MouseButtonRelease) {
        // A brand without a web address has a single space there.
        const QString web = m_supportLink->toolTip();
        // Any other text, an empty one included, is handed to openUrl().
        if (web != QLatin1String(" "))
            QDesktopServices::openUrl(QUrl(web));
        // The release is consumed whether or not a page was opened.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
