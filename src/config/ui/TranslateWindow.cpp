/*
 * Applies a language file to a window: every named child object gets its caption, hint or title
 * looked up by window, object name and key, with the current text passed as the fallback. The font
 * is set first, so it changes even when there is no language file. The window's caption is
 * returned, not set.
 */
#include "config/ui/TranslateWindow.h"

#include "config/Language.h"
#include "config/ui/Panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

namespace {

// Any language name other than these three is taken as Latin script.
QFontDatabase::WritingSystem scriptOf(const QString& languageName)
{
    if (languageName == QLatin1String("chs"))
        return QFontDatabase::SimplifiedChinese;
    if (languageName == QLatin1String("chs_taiwan"))
        return QFontDatabase::TraditionalChinese;
    if (languageName == QLatin1String("jap"))
        return QFontDatabase::Japanese;
    return QFontDatabase::Latin;
}

void translateTabPage(QWidget* w, const LanguageFile& lf, const QString& window)
{
    // A tab page lives in the QTabWidget's inner stack widget, so the tab widget is the page's
    // grandparent; any other widget returns here untouched.
    QWidget* stack = w->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return;
    const int i = tabs->indexOf(w);
    if (i < 0)
        return;
    tabs->setTabText(i, lf.translation(window, w->objectName(), QStringLiteral("Caption"), tabs->tabText(i)));
}

void translateObject(QObject* o, const LanguageFile& lf, const QString& window)
{
    const QString name = o->objectName();
    if (name.isEmpty())
        return;
    const QString caption = QStringLiteral("Caption");
    const QString hint = QStringLiteral("Hint");
    // Panel is tested before QLabel because a Panel is a QLabel: its caption is data, so only its
    // tool tip is translated.
    if (auto* panel = qobject_cast<Panel*>(o)) {
        panel->setToolTip(lf.translation(window, name, hint, panel->toolTip()));
    } else if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setText(lf.translation(window, name, caption, label->text()));
    } else if (auto* box = qobject_cast<QGroupBox*>(o)) {
        box->setTitle(lf.translation(window, name, caption, box->title()));
    } else if (qobject_cast<QCheckBox*>(o) || qobject_cast<QRadioButton*>(o)) {
        // Check boxes and radio buttons get only a caption; the other buttons, tested next, also
        // get a hint.
        auto* b = static_cast<QAbstractButton*>(o);
        b->setText(lf.translation(window, name, caption, b->text()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->setText(lf.translation(window, name, caption, b->text()));
        b->setToolTip(lf.translation(window, name, hint, b->toolTip()));
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(lf.translation(window, name, caption, a->text()));
        a->setToolTip(lf.translation(window, name, hint, a->toolTip()));
    } else if (o->inherits("QLineSeries")) {
        // Chart series keep their legend title in the "name" property.
        const QString current = o->property("name").toString();
        o->setProperty("name", lf.translation(window, name, QStringLiteral("Title"), current));
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        translateTabPage(w, lf, window);
    }
}

} // namespace

QString resolveFontFamily(const QString& wanted, const QString& languageName)
{
    // An installed family matching the wanted name, ignoring case, is used as it is. Otherwise,
    // for the three CJK languages, the first installed family from the preferred list is used,
    // then any family of that script, else nothing. Example: "jap" with the wanted font missing
    // and Noto Sans CJK JP installed gives Noto Sans CJK JP.
    const QStringList families = QFontDatabase::families();
    if (families.contains(wanted, Qt::CaseInsensitive))
        return wanted;
    const QFontDatabase::WritingSystem script = scriptOf(languageName);
    if (script == QFontDatabase::Latin)
        return {}; // the desktop's own font covers Latin text well
    const QStringList candidates = QFontDatabase::families(script);
    for (const QString& preferred : { QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
             QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK JP") })
        if (candidates.contains(preferred))
            return preferred;
    return candidates.isEmpty() ? QString() : candidates.first();
}

QString translateWindow(QWidget* window, const QString& windowName, const QString& languageName)
{
    return translateWindow(window, windowName, LanguageFile(languageName), languageName);
}

QString translateWindow(QWidget* window, const QString& windowName, const LanguageFile& lf, const QString& languageName)
{
    const LanguageFonts fonts = fontsForLanguage(languageName);
    const QString family = resolveFontFamily(fonts.windowFont, languageName);
    if (!family.isEmpty()) {
        QFont f = window->font();
        f.setFamily(family);
        window->setFont(f);
    }
    // Without a language file only the font changes, and the window's present title is returned.
    if (!lf.exists())
        return window->windowTitle();
    // findChildren is recursive, so controls nested in group boxes and tab pages are reached too.
    const QList<QObject*> objects = window->findChildren<QObject*>();
    for (QObject* o : objects)
        translateObject(o, lf, windowName);
    // The window's own caption uses the window name as both the section and the object name.
    return lf.translation(windowName, windowName, QStringLiteral("Caption"), window->windowTitle());
}

QString translateWindow(QWidget* window, const QString& windowName)
{
    return translateWindow(window, windowName, LanguageName());
}
