// tavrine-sim: a simulated instrument of the family on a pseudo-terminal.
// It prints the terminal's path on its first line, announces it so that the
// program's port dialog lists it, and answers identify, disconnect, paged
// reads of its stored files, the screen images and writes until it is
// stopped. See --help for the stored files, pacing and fault injection.
#include "LineWriter.h"
#include "PseudoTerminal.h"
#include "ScreenImage.h"
#include "SimInstrument.h"
#include "SimLog.h"
#include "StoredFiles.h"

#include "config/ModelRegistry.h"
#include "config/ProgramDir.h"
#include "config/ProgramVersion.h"
#include "data/DemoSet.h"
#include "link/SimulatorPorts.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

// Turns the command-line options into a SimConfig and fills a StoredFiles set from the
// demonstration files, a folder, or both. It then opens a pseudo-terminal and runs serve until a
// signal sets stopRequested. serve reads the program's bytes from the terminal's master side and
// passes them to SimInstrument, which returns replies. Each reply is queued on the LineWriter with
// the earliest time it may start, and the writer's pump writes whatever is due. The port is
// announced only after the terminal opens and is withdrawn after the loop returns.
// DefaultIdentifier is the --id default, and it must keep 12 characters because main refuses any
// other length.
constexpr const char* DefaultIdentifier = "U02012080001"; // a small-screen QMX80
// This is the ppoll timeout used when the writer has nothing pending (pump returned a negative
// wait). It bounds how late a stale partial request is noticed.
constexpr qint64 IdleWaitUs = 200000;
// A request cut off this long ago will not be completed.
constexpr qint64 StalePartialUs = 500000;

// Written only by the signal handlers and read at each turn of the serve loop. A signal that
// arrives during ppoll makes it return with EINTR, so the flag is seen at once rather than after
// the timeout.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int)
{
    stopRequested = 1;
}

// Both --fault and --fault-at use this lookup. "any" returns nullopt with *ok true, which means a
// kind drawn at random. An unknown name returns nullopt with *ok false.
std::optional<FaultKind> faultKindNamed(const QString& name, bool* ok)
{
    *ok = true;
    if (name == QLatin1String("silent"))
        return FaultKind::Silent;
    if (name == QLatin1String("checksum"))
        return FaultKind::Checksum;
    if (name == QLatin1String("error"))
        return FaultKind::ErrorBit;
    if (name == QLatin1String("letter"))
        return FaultKind::OtherLetter;
    if (name == QLatin1String("split"))
        return FaultKind::Split;
    if (name == QLatin1String("delay"))
        return FaultKind::Delay;
    if (name == QLatin1String("repeat"))
        return FaultKind::Repeat;
    if (name == QLatin1String("noise"))
        return FaultKind::Noise;
    *ok = name == QLatin1String("any");
    return std::nullopt;
}

// Every refused option and every failed setup step in main ends through here, with exit status 2.
int fail(const QString& text)
{
    std::fprintf(stderr, "tavrine-sim: %s\n", text.toLocal8Bit().constData());
    return 2;
}

// The demonstration files made for an instrument with the same screen as
// ours; files of another screen would decode wrongly on this identifier.
int addDemonstrationFiles(StoredFiles& files, const InstrumentModel& model)
{
    int added = 0;
    for (const DemoFile& demo : demonstrationSet()) {
        InstrumentModel theirs;
        // Each demonstration file's own identifier selects its model, and only the screen kinds
        // are compared.
        selectModelForIdentifier(theirs, demo.instrumentId);
        if (theirs.screenKind != model.screenKind)
            continue;
        StoredFile f;
        // Example: "RUN1.ATH" has its dot at 4, giving name "RUN1" and extension "ATH". The name
        // is cut to 8 bytes and the extension to 3. With no dot, lastIndexOf gives -1, so both
        // left(-1) and mid(0) give the whole name.
        const int dot = int(demo.name.lastIndexOf(QLatin1Char('.')));
        f.name = demo.name.left(dot).toLatin1().left(8);
        f.extension = demo.name.mid(dot + 1).toLatin1().left(3);
        f.bytes = demo.bytes;
        // Every file takes the next free slot. Because main calls this before loading --folder,
        // the demonstration files take the lowest free slots first.
        files.put(files.nextFreeSlot(), f);
        ++added;
    }
    return added;
}

// Searches in slot order and matches the extension "WAV" exactly, case included. An empty result
// makes main fall back to the simulated screen for keypadScreen.
QByteArray firstWaveform(const StoredFiles& files)
{
    for (const StoredFile& f : files.slots())
        if (f.present && f.extension == "WAV")
            return f.bytes;
    return QByteArray();
}

// `byteUs`: the time one byte takes on the line (0 without pacing). The
// pseudo-terminal hands over the program's bytes at once; on a serial line
// a request of 1035 bytes takes 270 ms to arrive, so a paced instrument
// answers only after its last byte would have come in. Without pacing the
// line takes no time at all, faster than any serial line: a program talking
// to it must not count on the line's time (Transport::setLineRate(0)).
int serve(PseudoTerminal& pty, SimInstrument& instrument, LineWriter& writer, double byteUs)
{
    // lastInputUs feeds the stale-partial check. inputLineFreeUs is the moment the last received
    // byte would have finished arriving on a paced line.
    qint64 lastInputUs = 0;
    qint64 inputLineFreeUs = 0;
    char buffer[4096];
    while (!stopRequested) {
        qint64 now = SimLog::nowUs();
        // pump writes the replies that are due and returns the microseconds until the next one. A
        // negative value means nothing is queued.
        const qint64 waitUs = writer.pump(now);
        // A request whose bytes stopped coming more than 500 ms ago is dropped, so later bytes are
        // not appended to it.
        if (instrument.hasPartialRequest() && now - lastInputUs > StalePartialUs)
            instrument.dropPartialRequest();
        pollfd fd{ pty.masterFd(), POLLIN, 0 };
        const qint64 us = waitUs < 0 ? IdleWaitUs : waitUs;
        // The wait is split into seconds and nanoseconds. For example, 1,250,000 µs becomes {1,
        // 250000000}.
        const timespec timeout{ static_cast<time_t>(us / 1000000), static_cast<long>((us % 1000000) * 1000) };
        const int ready = ::ppoll(&fd, 1, &timeout, nullptr);
        // EINTR comes from a stop signal and just loops back to test stopRequested. Any other poll
        // error ends serve with status 1.
        if (ready < 0 && errno != EINTR)
            return 1;
        if (ready <= 0 || !(fd.revents & POLLIN))
            continue;
        const ssize_t n = ::read(pty.masterFd(), buffer, sizeof buffer);
        if (n <= 0)
            continue;
        now = SimLog::nowUs();
        lastInputUs = now;
        // At 38400 baud, byteUs is 1e6·10/38400 ≈ 260.4 µs, so 1035 bytes add about 269,531 µs. If
        // an earlier chunk's line time has not yet elapsed, max makes the new bytes follow it.
        inputLineFreeUs = std::max(now, inputLineFreeUs) + qint64(double(n) * byteUs);
        for (const SimReply& reply : instrument.receive(QByteArray(buffer, n)))
            writer.queue(reply, std::max(now, inputLineFreeUs));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    prepareRuntimeFolder();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrine-sim"));
    QCoreApplication::setApplicationVersion(programVersionText());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A simulated instrument on a pseudo-terminal. Prints the terminal's path on its first line.\n"
                       "Files of --folder named NNNN_NAME.EXT are stored in slot NNNN; others take the next free\n"
                       "slots; a name ending in .deleted makes an entry marked empty; %XX in a name is the byte XX."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption idOpt(QStringLiteral("id"), QStringLiteral("The 12-character identifier."),
        QStringLiteral("ID"), QLatin1String(DefaultIdentifier));
    const QCommandLineOption folderOpt(
        QStringLiteral("folder"), QStringLiteral("Serve the files of this folder."), QStringLiteral("DIR"));
    const QCommandLineOption demoOpt(QStringLiteral("demo"), QStringLiteral("Serve the demonstration files."));
    const QCommandLineOption pageOpt(QStringLiteral("page-size"),
        QStringLiteral("Data bytes in a full page, 1 to 1024."), QStringLiteral("N"), QStringLiteral("1024"));
    const QCommandLineOption baudOpt(QStringLiteral("baud"), QStringLiteral("Line rate for the pacing."),
        QStringLiteral("N"), QStringLiteral("38400"));
    const QCommandLineOption noPacingOpt(QStringLiteral("no-pacing"), QStringLiteral("Write replies at once."));
    const QCommandLineOption faultOpt(QStringLiteral("fault"),
        QStringLiteral("KIND:P, repeatable: silent, checksum, error, letter, split, delay, repeat, noise, or any\n"
                       "(a kind at random)."),
        QStringLiteral("KIND:P"));
    const QCommandLineOption seedOpt(
        QStringLiteral("seed"), QStringLiteral("Seed of the fault draws."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption fromOpt(QStringLiteral("fault-from"),
        QStringLiteral("First request (from 1) that may get a fault."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption untilOpt(QStringLiteral("fault-until"),
        QStringLiteral("Last request that may get a fault (0: no end)."), QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption lettersOpt(QStringLiteral("fault-letters"),
        QStringLiteral("Only requests with these letters get faults (e.g. AB)."), QStringLiteral("LETTERS"));
    const QCommandLineOption turnOpt(QStringLiteral("turnaround"),
        QStringLiteral("Milliseconds before each reply starts."), QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption splitOpt(QStringLiteral("split-pause"), QStringLiteral("Pause of the split fault."),
        QStringLiteral("MS"), QStringLiteral("150"));
    const QCommandLineOption delayOpt(QStringLiteral("delay"), QStringLiteral("Lateness of the delay fault."),
        QStringLiteral("MS"), QStringLiteral("3500"));
    const QCommandLineOption faultAtOpt(QStringLiteral("fault-at"),
        QStringLiteral("N:KIND, repeatable: this fault at request N (from 1), whatever the other rules say."),
        QStringLiteral("N:KIND"));
    const QCommandLineOption repeatGapOpt(QStringLiteral("repeat-gap"),
        QStringLiteral("Milliseconds between a reply and its repeat (repeat fault)."), QStringLiteral("MS"),
        QStringLiteral("0"));
    const QCommandLineOption noEchoOpt(QStringLiteral("no-echo"),
        QStringLiteral("Leave the file number and page of a page reply zero, as an instrument that does not\n"
                       "repeat them."));
    const QCommandLineOption logOpt(
        QStringLiteral("log"), QStringLiteral("Write the traffic log to FILE."), QStringLiteral("FILE"));
    const QCommandLineOption uploadOpt(QStringLiteral("upload-dir"),
        QStringLiteral(
            "Write uploaded images here as they are committed (firmware.bin, parameters.set), each block at\n"
            "its address."),
        QStringLiteral("DIR"));
    const QCommandLineOption quietOpt(
        QStringLiteral("no-announce"), QStringLiteral("Do not offer the port to the program's port dialog."));
    // process handles --help and --version, and on an unknown option it prints the error and exits
    // before any of the checks below.
    parser.addOptions({ idOpt, folderOpt, demoOpt, pageOpt, baudOpt, noPacingOpt, faultOpt, seedOpt, fromOpt, untilOpt,
        lettersOpt, turnOpt, splitOpt, delayOpt, faultAtOpt, repeatGapOpt, noEchoOpt, logOpt, uploadOpt, quietOpt });
    parser.process(app);

    SimConfig config;
    // The length check counts the Latin-1 bytes, so exactly 12 characters pass.
    config.identifier = parser.value(idOpt).toLatin1();
    if (config.identifier.size() != 12)
        return fail(QStringLiteral("the identifier must have 12 characters"));
    // The model chosen here decides which demonstration files are kept and which screen is
    // simulated.
    selectModelForIdentifier(config.model, QString::fromLatin1(config.identifier));
    // A non-numeric value gives 0 and is caught by the range check.
    config.pageSize = parser.value(pageOpt).toInt();
    if (config.pageSize < 1 || config.pageSize > 1024)
        return fail(QStringLiteral("--page-size must be 1 to 1024"));
    for (const QString& rule : parser.values(faultOpt)) {
        bool kindOk = false;
        bool probOk = false;
        FaultRule r;
        r.kind = faultKindNamed(rule.section(QLatin1Char(':'), 0, 0), &kindOk);
        r.probability = rule.section(QLatin1Char(':'), 1).toDouble(&probOk);
        if (!kindOk || !probOk || r.probability < 0 || r.probability > 1)
            return fail(QStringLiteral("bad --fault %1").arg(rule));
        config.faults << r;
    }
    // These values are taken without checks, so non-numeric text becomes 0. For --fault-until, 0
    // is the documented "no end".
    config.seed = parser.value(seedOpt).toUInt();
    config.faultFrom = parser.value(fromOpt).toInt();
    config.faultUntil = parser.value(untilOpt).toInt();
    config.faultLetters = parser.value(lettersOpt).toLatin1();
    config.turnaroundMs = parser.value(turnOpt).toInt();
    config.splitPauseMs = parser.value(splitOpt).toInt();
    config.delayMs = parser.value(delayOpt).toInt();
    config.repeatGapMs = parser.value(repeatGapOpt).toInt();
    config.echoRequest = !parser.isSet(noEchoOpt);
    for (const QString& at : parser.values(faultAtOpt)) {
        bool numberOk = false;
        bool kindOk = false;
        const int request = at.section(QLatin1Char(':'), 0, 0).toInt(&numberOk);
        const std::optional<FaultKind> kind = faultKindNamed(at.section(QLatin1Char(':'), 1), &kindOk);
        // !kind refuses "any" here, because a scripted fault must name a definite kind.
        if (!numberOk || request < 1 || !kindOk || !kind)
            return fail(QStringLiteral("bad --fault-at %1").arg(at));
        config.faultScript.insert(request, *kind);
    }
    config.uploadDir = parser.value(uploadOpt);

    StoredFiles files;
    // The demonstration files are placed first and the folder's files after them. A folder that
    // fails to load stops the program with its error.
    if (parser.isSet(demoOpt))
        addDemonstrationFiles(files, config.model);
    if (parser.isSet(folderOpt)) {
        QString error;
        if (!files.loadFolder(parser.value(folderOpt), &error))
            return fail(error);
    }
    config.screen = simulatedScreen(config.model);
    config.keypadScreen = firstWaveform(files);
    if (config.keypadScreen.isEmpty())
        config.keypadScreen = config.screen;

    SimLog log;
    // The log is opened only when --log is given. An unwritable file stops the program before the
    // terminal is opened.
    if (parser.isSet(logOpt) && !log.open(parser.value(logOpt)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(logOpt)));
    PseudoTerminal pty;
    QString error;
    if (!pty.open(&error))
        return fail(QStringLiteral("no pseudo-terminal: %1").arg(error));

    // The handlers are installed before the announcement, so SIGINT, SIGTERM or SIGHUP during
    // serve still reaches the withdraw call below.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGHUP, requestStop);
    // withdraw runs later only if announce was attempted and succeeded. --no-announce skips both.
    const bool announced
        = !parser.isSet(quietOpt) && SimulatorPorts::announce(pty.path(), QString::fromLatin1(config.identifier));

    // Baud 0, from --no-pacing or a non-numeric --baud, turns off pacing both in the writer and in
    // serve's byteUs.
    const int baud = parser.isSet(noPacingOpt) ? 0 : parser.value(baudOpt).toInt();
    std::printf("%s\n", pty.path().toLocal8Bit().constData());
    std::printf("simulated instrument %s (%s), %d stored files, %s\n", config.identifier.constData(),
        config.model.designation.toLatin1().constData(), files.count(),
        baud > 0 ? QStringLiteral("paced at %1 baud").arg(baud).toLatin1().constData() : "no pacing");
    // The terminal's path goes first on stdout and is flushed at once, so a script reading the
    // pipe gets it before serving starts.
    std::fflush(stdout);

    SimInstrument instrument(config, files, log);
    LineWriter writer(pty.masterFd(), baud, log);
    constexpr double BitsPerByte = 10.0; // start bit, 8 data bits, stop bit
    // byteUs is 1e6·BitsPerByte/baud, and 0 means the line takes no time.
    const int status = serve(pty, instrument, writer, baud > 0 ? 1e6 * BitsPerByte / baud : 0.0);
    if (announced)
        SimulatorPorts::withdraw();
    return status;
}
