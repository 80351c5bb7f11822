// tavrine-tool: the command-line companion for inspectors who archive or
// check instrument files in bulk. Each subcommand lives in its own source
// file; add it to the table below.
#include "Subcommand.h"
#include "ToolSupport.h"
#include "config/RegularFile.h"

#include "config/ProgramDir.h"
#include "config/ProgramVersion.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <memory>

#include <cstdio>
#include <cstring>

namespace {

// Searched by name in order by main. Each entry is a name, a synopsis, notes and a run function,
// and the run function receives the arguments that follow the command name. printUsage prints the
// synopsis whole, and commandHelp splits it. A synopsis therefore keeps its layout: a usage, then
// at least three spaces and the purpose, or the purpose alone on a following line that starts with
// blanks. A further usage line starts with two spaces and "tavrine-tool ".
const Subcommand Subcommands[] = {
    { "decode",
        "decode [--id IDENTIFIER] [--lang NAME] FILE [--frame N | --frames]\n"
        "                                              print the decoded file (a recording's frame or frame count) as "
        "JSON",
        "Prints one JSON object: the file's kind, its model, header lines, parameters, trace and results,\n"
        "and under \"Display\" the texts the main window shows.\n"
        "  FILE              a .SET, .WAV, .THK, .REC or .ATH file\n"
        "  --id IDENTIFIER   decode with this instrument's model (12 characters); else the side file's, else KX\n"
        "  --lang NAME       the language of the display texts (eng, chs, ...); default eng\n"
        "  --frame N         a recording's frame N (from 0)\n"
        "  --frames          a recording's frame count, frame size and length\n",
        runDecode },
    { "list", "list --port PATH                             print the instrument's stored files",
        "Connects to the instrument, reads its directory and prints one file label a line, as\n"
        "download --file takes it.\n"
        "  --port PATH       the serial port (a /dev/ttyUSB*, /dev/serial/by-id/* or the simulator's /dev/pts/*)\n",
        runList },
    { "download",
        "download --port PATH (--all | --file LABEL ...) [--out DIR] [--db FILE_OR_URL] [--log FILE]\n"
        "                                              download stored files from the instrument",
        "  --port PATH       the serial port\n"
        "  --all             every stored file\n"
        "  --file LABEL      the file with this label (see list); repeatable\n"
        "  --out DIR         write each file and its side file into DIR (created when missing)\n"
        "  --db FILE         store each file in this measurement database (a file or a postgresql:// URL)\n"
        "  --log FILE        record every frame both ways with its time\n"
        "At least one of --out and --db is needed.\n",
        runDownload },
    { "demo", "demo --out DIR                                write the demonstration files",
        "  --out DIR         the folder to write into (created when missing)\n", runDemo },
    { "render",
        "render [--id IDENTIFIER] FILE [--frame N] -o OUT.png\n"
        "                                              write the A-scan screen picture (.png, .jpg or .bmp)",
        "Writes the 440 x 400 instrument screen of a parameter set, waveform or recording frame.\n"
        "  --id IDENTIFIER   the instrument's model (12 characters)\n"
        "  --frame N         a recording's frame N (from 0)\n"
        "  -o OUT            the picture: .png, .jpg/.jpeg or .bmp\n",
        runRender },
    { "export",
        "export [--id IDENTIFIER] FILE --out DIR      write the file and its side file as the program exports them",
        "  FILE              a .SET, .WAV or .THK file\n"
        "  --id IDENTIFIER   the instrument identifier written into the side file\n"
        "  --out DIR         the folder to write into (created when missing)\n",
        runExport },
    { "analyse",
        "analyse FILE [--speed UP,DOWN,LEFT,RIGHT] [--db FILE_OR_URL] [--workpiece ID]\n"
        "                                              analyse a crawler run (ATH) and print its rows as JSON",
        "  FILE              a crawler run (.ATH)\n"
        "  --speed U,D,L,R   the crawler's speeds per direction, mm/s, 0 to 500\n"
        "  --db FILE         the measurement database the rows go into, a file or a postgresql:// URL\n"
        "                    (else a temporary one)\n"
        "  --workpiece ID    the workpiece whose filter zones mark the defects\n",
        runAnalyse },
    { "map",
        "map FILE -o OUT.png|OUT.pdf [--speed ...] [--db FILE_OR_URL] [--workpiece ID]\n"
        "                                              write the thickness map of a crawler run",
        "  FILE              a crawler run (.ATH)\n"
        "  -o OUT            a PNG picture (1200 x 900) or a one-page PDF\n"
        "  --speed, --db, --workpiece   as for analyse\n",
        runMap },
    { "report",
        "report FILE (--pdf OUT.pdf | --xlsx OUT.xlsx|FOLDER [--template NAME]) [--frame N] [--header INI] "
        "[--id IDENTIFIER] [--lang NAME]\n"
        "                                              write the report the program prints for a file\n"
        "  tavrine-tool report RUN.ATH --xlsx OUT.xlsx|FOLDER [--db FILE_OR_URL] [--workpiece ID] [--speed ...]\n"
        "                                              write the report workbook of a crawler run",
        "  --pdf OUT.pdf     the page report\n"
        "  --xlsx OUT.xlsx   the spreadsheet report (for a crawler run, its inspection workbook)\n"
        "  --template NAME   the spreadsheet template (REPORT, TSV, TSV1, M1 .. M4); else by the model\n"
        "  --header INI      a settings file whose report header fields and conclusions are printed\n"
        "  --id IDENTIFIER   the instrument's model (12 characters)\n"
        "  --lang NAME       the language of the report's words\n"
        "  --db, --workpiece, --speed   as for analyse\n",
        runReport },
    { "screenshot", "screenshot --port PATH -o OUT.png|OUT.bmp    copy the instrument's screen",
        "  --port PATH       the serial port\n"
        "  -o OUT            the picture: .png or .bmp\n",
        runScreenshot },
    { "upgrade", "upgrade --port PATH FILE                     write an upgrade file into the instrument",
        "  --port PATH       the serial port\n"
        "  FILE              the upgrade image\n",
        runUpgrade },
    { "upload-set", "upload-set --port PATH FILE.SET             write a stored parameter set into the instrument",
        "  --port PATH       the serial port\n"
        "  FILE.SET          a parameter set of the connected instrument's model\n",
        runUploadSet },
    { "thresholds",
        "thresholds --port PATH (--file FILE | --single DB --multiple DB --count N)\n"
        "                                              set the online alarm thresholds",
        "  --port PATH       the serial port\n"
        "  --file FILE       a threshold file\n"
        "  --single DB       the single-echo threshold, -50 to 50 dB\n"
        "  --multiple DB     the multiple-echo threshold, -50 to 50 dB\n"
        "  --count N         the echo count, 1 to 10\n",
        runThresholds },
    { "key",
        "key --port PATH KEY...                        press keys of the instrument's panel (see the command's notes)",
        "  --port PATH       the serial port\n"
        "  KEY               a key by name (below) or by its code, 0 to 255; several are pressed in turn\n",
        runKey },
    { "db",
        "db copy --from FILE_OR_URL --to FILE_OR_URL\n"
        "                                              copy a measurement database into an empty one\n"
        "  tavrine-tool db check [--db FILE_OR_URL]    print a database's layout, rows and integrity",
        "A database is a file (KX.mdb) or a PostgreSQL URL: postgresql://user@host:port/name, or\n"
        "postgresql://user@/name?host=/socket/folder; the password comes from ~/.pgpass or PGPASSWORD.\n"
        "  --from, --to      copy every table, one transaction each, then compare rows and checksums\n"
        "  --db              the database to check (else the program's own KX.mdb)\n",
        runDatabase },
};

// This text is printed both after the overall usage and after each command's help. Its numbers are
// text only and must agree with the values of ExitSuccess, ExitFailed and ExitUsage that the
// commands return.
constexpr const char* ExitStatusNote
    = "exit status: 0 done, 1 the run failed, 2 the command cannot be carried out as given\n";

// Each synopsis is printed as it stands, so its continuation lines keep the indentation that lines
// their purposes up under one another.
void printUsage(std::FILE* to)
{
    std::fputs("usage: tavrine-tool COMMAND [ARGS]\n"
               "       tavrine-tool COMMAND --help\n"
               "       tavrine-tool --help | --version\n",
        to);
    for (const auto& c : Subcommands)
        std::fprintf(to, "  tavrine-tool %s\n", c.synopsis);
    std::fputs(ExitStatusNote, to);
}

// Used when there are no arguments or the command is unknown. The usage then goes to standard
// error and the exit status is ExitUsage, unlike an explicit --help.
int usage()
{
    printUsage(stderr);
    return ExitUsage;
}

// `tavrine-tool COMMAND --help`: the command's usage and its notes.
int commandHelp(const Subcommand& c)
{
    // The synopsis holds the usage lines, each followed (on its line or the
    // next, after a run of blanks) by what it does.
    QStringList usages;
    QStringList purposes;
    // A trace for "list --port PATH", then spaces, then "print the instrument's stored files": the
    // gap is found after PATH, so the usage is "list --port PATH" and the purpose "print the
    // instrument's stored files". db's second line has two leading blanks, not three, so it takes
    // the gap branch as well.
    for (const QString& line : QString::fromUtf8(c.synopsis).split(QLatin1Char('\n'))) {
        const QString text = line.trimmed();
        const qsizetype gap = text.indexOf(QLatin1String("   "));
        // Tests the untrimmed line but searches the trimmed text for the gap. A line that starts
        // with three or more blanks is all purpose, and leading blanks never count as the gap.
        if (line.startsWith(QLatin1String("   ")))
            purposes << text;
        else if (gap < 0)
            usages << text;
        else
            usages << text.left(gap), purposes << text.mid(gap).trimmed();
    }
    for (qsizetype i = 0; i < usages.size(); ++i) {
        QString u = usages[i];
        // 13 is the length of "tavrine-tool ", the prefix that a second usage line carries in the
        // table.
        if (u.startsWith(QLatin1String("tavrine-tool ")))
            u = u.mid(13);
        // The first usage line is prefixed "usage:" and the others six spaces, the same width, so
        // the command names line up.
        std::printf("%s tavrine-tool %s\n", i == 0 ? "usage:" : "      ", qPrintable(u));
    }
    // Purposes are joined with "; ", and the first letter is raised. db prints "Copy a measurement
    // database into an empty one; print a database's layout, rows and integrity."
    QString purpose = purposes.join(QStringLiteral("; "));
    if (!purpose.isEmpty())
        purpose[0] = purpose[0].toUpper();
    // Every note in the table ends in a newline, so whatever follows starts on its own line.
    std::printf("\n%s.\n%s", qPrintable(purpose), c.notes);
    // Only the key command gets the list of key names, printed eight to a line.
    if (std::strcmp(c.name, "key") == 0) {
        std::puts("\nkeys:");
        const QStringList names = KeyNames();
        for (qsizetype i = 0; i < names.size(); i += 8)
            std::printf("  %s\n", qPrintable(names.mid(i, 8).join(QLatin1Char(' '))));
    }
    // Help goes to standard output with ExitSuccess; usage errors go to standard error.
    std::fputs(ExitStatusNote, stdout);
    return ExitSuccess;
}

bool asksForHelp(const QString& a)
{
    // Used both for the command position and for any argument after the command.
    return a == QLatin1String("--help") || a == QLatin1String("-h");
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing words (the thickness map, the reports) needs the font machinery of a GUI
    // application; the tool never opens a window, so it draws offscreen.
    const bool draws = argc > 1 && (std::strcmp(argv[1], "map") == 0 || std::strcmp(argv[1], "report") == 0);
    prepareRuntimeFolder();
    std::unique_ptr<QCoreApplication> application;
    if (draws) {
        // An existing QT_QPA_PLATFORM is left alone; only an unset or empty one becomes offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication derives from QCoreApplication, so the one pointer holds either kind for
        // the rest of main.
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    prepareToolEnvironment();
    // The arguments as the system's bytes: a file name in another code page
    // than UTF-8 still names its file (QCoreApplication::arguments() would
    // turn its odd bytes into replacement characters).
    QStringList args;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
        args << pathFromSystem(argv[i]);
    if (args.isEmpty())
        return usage();
    // takeFirst leaves only the command's own arguments, which are what c.run receives.
    const QString command = args.takeFirst();
    // Help and --version are recognised only in the command position, and any arguments after them
    // are ignored.
    if (asksForHelp(command)) {
        printUsage(stdout);
        return ExitSuccess;
    }
    if (command == QLatin1String("--version")) {
        std::printf("tavrine-tool %s\n", qPrintable(programVersionText()));
        return ExitSuccess;
    }
    for (const auto& c : Subcommands) {
        if (command != QLatin1String(c.name))
            continue;
        // Any --help or -h among the arguments shows help instead of running, even one meant as an
        // option's value, such as a file named "-h".
        if (std::any_of(args.cbegin(), args.cend(), asksForHelp))
            return commandHelp(c);
        return c.run(args);
    }
    // No table entry matched the command.
    return usage();
}
