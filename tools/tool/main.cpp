// tavrine-tool: the command-line companion for inspectors who archive or
// check instrument files in bulk. Each subcommand lives in its own source
// file; add it to the table below.
#include "Subcommand.h"
#include "ToolSupport.h"
#include "config/RegularFile.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#include <cstdio>
#include <cstring>

namespace {

const Subcommand Subcommands[] = {
    { "decode",
        "decode [--id IDENTIFIER] [--lang NAME] FILE [--frame N | --frames]\n"
        "                                              print the decoded file (a recording's frame or frame count) as "
        "JSON",
        RunDecode },
    { "download",
        "download --port PATH (--all | --file LABEL ...) [--out DIR] [--db FILE] [--log FILE]\n"
        "                                              download stored files from the instrument",
        RunDownload },
    { "demo", "demo --out DIR                                write the demonstration files", RunDemo },
    { "render",
        "render [--id IDENTIFIER] FILE [--frame N] -o OUT.png\n"
        "                                              write the A-scan screen picture (.png, .jpg or .bmp)",
        RunRender },
    { "export",
        "export [--id IDENTIFIER] FILE --out DIR      write the file and its side file as the program exports them",
        RunExport },
    { "analyse",
        "analyse FILE [--speed UP,DOWN,LEFT,RIGHT] [--db FILE] [--workpiece ID]\n"
        "                                              analyse a crawler run (ATH) and print its rows as JSON",
        RunAnalyse },
    { "map",
        "map FILE -o OUT.png|OUT.pdf [--speed ...] [--db FILE] [--workpiece ID]\n"
        "                                              write the thickness map of a crawler run",
        RunMap },
    { "report",
        "report FILE (--pdf OUT.pdf | --xlsx OUT.xlsx [--template NAME]) [--header INI] [--id IDENTIFIER] "
        "[--lang NAME]\n"
        "                                              write the report the program prints for a file\n"
        "  tavrine-tool report RUN.ATH --xlsx OUT.xlsx [--db FILE] [--workpiece ID] [--speed ...]\n"
        "                                              write the report workbook of a crawler run",
        RunReport },
    { "screenshot", "screenshot --port PATH -o OUT.png|OUT.bmp    copy the instrument's screen", RunScreenshot },
    { "upgrade", "upgrade --port PATH FILE                     write an upgrade file into the instrument", RunUpgrade },
    { "upload-set", "upload-set --port PATH FILE.SET             write a stored parameter set into the instrument",
        RunUploadSet },
    { "thresholds",
        "thresholds --port PATH (--file FILE | --single DB --multiple DB --count N)\n"
        "                                              set the online alarm thresholds",
        RunThresholds },
    { "key",
        "key --port PATH KEY...                        press keys of the instrument's panel (see the command's notes)",
        RunKey },
};

int usage()
{
    std::fputs("usage: tavrine-tool COMMAND [ARGS]\n", stderr);
    for (const auto& c : Subcommands)
        std::fprintf(stderr, "  tavrine-tool %s\n", c.synopsis);
    std::fputs("exit status: 0 done, 1 the run failed, 2 the command cannot be carried out as given\n", stderr);
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing words (the thickness map, the reports) needs the font machinery of a GUI
    // application; the tool never opens a window, so it draws offscreen.
    const bool draws = argc > 1 && (std::strcmp(argv[1], "map") == 0 || std::strcmp(argv[1], "report") == 0);
    std::unique_ptr<QCoreApplication> application;
    if (draws) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    PrepareToolEnvironment();
    // The arguments as the system's bytes: a file name in another code page
    // than UTF-8 still names its file (QCoreApplication::arguments() would
    // turn its odd bytes into replacement characters).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << PathFromSystem(argv[i]);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    for (const auto& c : Subcommands) {
        if (command == QLatin1String(c.name))
            return c.run(args);
    }
    return usage();
}
