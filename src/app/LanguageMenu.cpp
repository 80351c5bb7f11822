/*
 * Rebuilds the language menu each time it opens and stores the user's choice in the settings. The
 * first entry stands for the system's language. Each language file found follows, labelled with
 * the name the file gives itself and its file name. The checked entry follows the SoftLanguage and
 * SysLanguage settings.
 */
#include "app/LanguageMenu.h"

#include "config/IniDocument.h"
#include "config/Interaction.h"
#include "config/Language.h"
#include "config/ProgramDir.h"
#include "config/Settings.h"
#include "config/UserText.h"

#include <QActionGroup>

namespace {
// The two values written to SoftLanguage.
constexpr const char* FollowSystem = "sys";
constexpr const char* OwnChoice = "self";

// The name a language file gives itself ("English", "简体中文"); its file
// name when it gives none.
QString ownName(const QString& languageName)
{
    bool exists = false;
    const QString text = readLanguageFileText(LanguageFilePath(languageName), languageName, &exists);
    const QString name = IniDocument(text).value(
        QString::fromLatin1(ProgramTextSection), QStringLiteral("LanguageOwnName"), QString());
    // Example: a file "eng" without LanguageOwnName is listed as "eng (eng)".
    return name.isEmpty() ? languageName : name;
}
} // namespace

LanguageMenu::LanguageMenu(std::function<Interaction&()> ui, QWidget* parent)
    : QMenu(QStringLiteral("语言(&G)"), parent)
    , m_ui(std::move(ui))
{
    setObjectName(QStringLiteral("PopMenuLanguage"));
    menuAction()->setObjectName(QStringLiteral("menuLanguage"));
    connect(this, &QMenu::aboutToShow, this, &LanguageMenu::refill);
}

void LanguageMenu::refill()
{
    // Emptied on every opening, so language files added since the last opening appear.
    clear();
    auto* group = new QActionGroup(this);
    const bool own = Setting::SoftLanguage.read() == QLatin1String(OwnChoice);
    const QString chosen = Setting::SysLanguage.read();
    const auto add = [&](const QString& text, const QString& languageName, bool checked) {
        QAction* a = addAction(text);
        a->setCheckable(true);
        a->setChecked(checked);
        a->setData(languageName);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, languageName] { choose(languageName); });
    };
    // An empty name stands for the system's language; it is checked unless "self" is stored.
    add(programText("LanguageOfSystem"), QString(), !own);
    for (const QString& name : availableLanguageNames())
        add(QStringLiteral("%1 (%2)").arg(ownName(name), name), name, own && chosen == name);
}

void LanguageMenu::choose(const QString& languageName)
{
    const bool system = languageName.isEmpty();
    Setting::SoftLanguage.write(QLatin1String(system ? FollowSystem : OwnChoice));
    // Choosing the system leaves SysLanguage as it was.
    if (!system)
        Setting::SysLanguage.write(languageName);
    // The language the next start would resolve is compared with the running one, and the message
    // appears only when they differ.
    const QString next = resolveLanguage(chooseLanguageName(SystemLanguageId())).name;
    if (next != LanguageName())
        m_ui().showMessage(
            UserText::program("LanguageAppliesAtNextStart"), Msg::InformationCaption, MessageIcon::Information);
}
