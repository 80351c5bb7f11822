#pragma once
#include <QString>

#include <optional>

// Where the measurement database lives: the embedded SQLite file (the
// default, "KX.mdb") or a PostgreSQL database that several PCs of a team use
// at once, reached through Qt's own driver.
//
// A location is written either as a file path or as a libpq connection URL:
//   postgresql://user@host:5432/name
//   postgresql://user@/name?host=/socket/folder        (a unix socket)
//   postgresql://user@host/name?sslmode=require
// The query parameters host, port and sslmode fill those fields; every other
// parameter (connect_timeout, application_name, options, ...) is handed to
// libpq as it is. A password in the URL is kept in memory and never shown;
// without one libpq reads ~/.pgpass or PGPASSWORD, or the program asks.
struct DatabaseLocation {
    enum class Engine { SqliteFile, PostgreSql };

    Engine engine = Engine::SqliteFile;
    QString filePath;     // SqliteFile: the database file
    QString host;         // PostgreSql: a host name, or a unix socket folder (starts with "/")
    int port = 0;         // 0: libpq's default
    QString databaseName; // empty: libpq's default (the user's name)
    QString user;         // empty: libpq's default
    QString sslMode;      // passed to libpq as it is
    QString extraOptions; // further libpq parameters, "key=value" separated by spaces
    QString password;     // only in memory, never written anywhere

    bool isPostgreSql() const { return engine == Engine::PostgreSql; }

    // A file path, or a URL starting with "postgresql://" or "postgres://".
    // Nothing (with the reason in `error`) for a URL that cannot be read.
    static std::optional<DatabaseLocation> parse(const QString& fileOrUrl, QString* error = nullptr);
    static bool looksLikeUrl(const QString& text);
    static DatabaseLocation file(const QString& path);

    // The location the settings file's section [Database] chooses:
    //   [Database]
    //   Driver=PostgreSQL      (absent, empty or "SQLite": the file `defaultFile`)
    //   Host=db.example or /run/postgresql
    //   Port=5432
    //   Name=kx
    //   User=inspector
    //   SslMode=require
    // The section never holds a password.
    static DatabaseLocation fromSettings(const QString& defaultFile);

    // The text shown to the user and in messages: the file path, or the URL
    // without any password.
    QString displayText() const;
    // The libpq options Qt's driver adds to its connection string.
    QString connectOptions() const;
};
