/*
 * Turns a file path, a libpq connection URL or the settings file's [Database] section into a
 * DatabaseLocation, and turns a location back into text: a URL for display that leaves out the
 * password, and the option string for Qt's PostgreSQL driver. Unknown query parameters are checked
 * by name when parsed, quoted, and stored already joined in extraOptions, which connectOptions
 * passes on unchanged.
 */
#include "database/DatabaseLocation.h"

#include "config/Settings.h"

#include <QUrl>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

const char* const SettingsSection = "Database";

// A libpq option value in the connection string: quoted when it holds a
// blank, a quote or a backslash.
QString optionValue(const QString& value)
{
    // A plain value passes as it is; an empty one becomes '' so the option still has a value. For
    // example, "a b" gives 'a b' and "it's" gives 'it\'s'.
    if (!value.isEmpty() && !value.contains(QLatin1Char(' ')) && !value.contains(QLatin1Char('\''))
        && !value.contains(QLatin1Char('\\')))
        return value;
    QString quoted = value;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslashes just added.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1String("'"), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

bool DatabaseLocation::looksLikeUrl(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

DatabaseLocation DatabaseLocation::file(const QString& path)
{
    DatabaseLocation l;
    l.filePath = path;
    return l;
}

std::optional<DatabaseLocation> DatabaseLocation::parse(const QString& fileOrUrl, QString* error)
{
    if (!looksLikeUrl(fileOrUrl))
        return file(fileOrUrl);
    auto refuse = [error](const QString& why) -> std::optional<DatabaseLocation> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // StrictMode makes a malformed URL fail here instead of being tolerantly corrected.
    const QUrl url(fileOrUrl, QUrl::StrictMode);
    if (!url.isValid())
        return refuse(QStringLiteral("not a database URL: %1").arg(url.errorString()));
    DatabaseLocation l;
    l.engine = Engine::PostgreSql;
    l.host = url.host(QUrl::FullyDecoded);
    // port(0) yields 0 when the URL names no port, which means libpq's default.
    l.port = url.port(0);
    l.user = url.userName(QUrl::FullyDecoded);
    l.password = url.password(QUrl::FullyDecoded);
    // The path keeps its leading slash: "/kx" gives "kx", and "/a/b" is refused below.
    l.databaseName = url.path(QUrl::FullyDecoded).mid(1);
    if (l.databaseName.contains(QLatin1Char('/')))
        return refuse(QStringLiteral("a database name holds no \"/\": %1").arg(l.databaseName));
    QStringList extra;
    const QUrlQuery query(url);
    // Query parameters override what the URL's parts gave, and a parameter given twice keeps its
    // last value. A name made only of lowercase letters and underscores, such as connect_timeout,
    // goes to extraOptions; any other name is refused.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host"))
            l.host = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            l.port = value.toInt(&ok);
            // A port from the query must lie in 1 to 65535 and overrides the URL's.
            if (!ok || l.port <= 0 || l.port > 65535)
                return refuse(QStringLiteral("not a port number: %1").arg(value));
        } else if (key == QLatin1String("sslmode"))
            l.sslMode = value;
        else if (key == QLatin1String("dbname"))
            l.databaseName = value;
        else if (key == QLatin1String("user"))
            l.user = value;
        else if (key == QLatin1String("password"))
            l.password = value;
        else if (!key.isEmpty() && key.contains(QRegularExpression(QStringLiteral("^[a-z_]+$"))))
            extra << key + QLatin1Char('=') + optionValue(value);
        else
            return refuse(QStringLiteral("not a connection parameter: %1").arg(key));
    }
    // An empty list joins to an empty text, so connectOptions then adds nothing.
    l.extraOptions = extra.join(QLatin1Char(' '));
    return l;
}

DatabaseLocation DatabaseLocation::fromSettings(const QString& defaultFile)
{
    const QString section = QString::fromLatin1(SettingsSection);
    const QString driver = readSetting(section, QStringLiteral("Driver"), QString()).trimmed();
    // Driver is compared without case; any other value, empty included, chooses the SQLite file.
    const bool postgres = driver.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0
        || driver.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0;
    if (!postgres)
        return file(defaultFile);
    DatabaseLocation l;
    l.engine = Engine::PostgreSql;
    l.host = readSetting(section, QStringLiteral("Host"), QString()).trimmed();
    // A missing or non-numeric Port reads as 0, libpq's default.
    l.port = readSetting(section, QStringLiteral("Port"), QStringLiteral("0")).trimmed().toInt();
    l.databaseName = readSetting(section, QStringLiteral("Name"), QString()).trimmed();
    l.user = readSetting(section, QStringLiteral("User"), QString()).trimmed();
    l.sslMode = readSetting(section, QStringLiteral("SslMode"), QString()).trimmed();
    // No password is read here, so a location from settings has none.
    return l;
}

QString DatabaseLocation::displayText() const
{
    if (!isPostgreSql())
        return filePath;
    const bool socket = host.startsWith(QLatin1Char('/'));
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += user + QLatin1Char('@');
    if (!socket)
        text += host;
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    text += QLatin1Char('/') + databaseName;
    QStringList query;
    if (socket)
        query << QStringLiteral("host=") + host;
    if (!sslMode.isEmpty())
        query << QStringLiteral("sslmode=") + sslMode;
    if (!query.isEmpty())
        text += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return text;
}

QString DatabaseLocation::connectOptions() const
{
    QStringList options;
    // sslMode is quoted here, while extraOptions were quoted when parsed, e.g. "sslmode=require
    // connect_timeout=5".
    if (!sslMode.isEmpty())
        options << QStringLiteral("sslmode=") + optionValue(sslMode);
    if (!extraOptions.isEmpty())
        options << extraOptions;
    return options.join(QLatin1Char(' '));
}
