// Time from process start to the main window shown, on the offscreen platform.
// Runs itself as a child process several times (the child does exactly what
// the program does at start: application, single-instance check, main window,
// show) and prints each run and the median.
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/TavrineApplication.h"
#include "config/ProgramDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Milliseconds since this process started, from the kernel's start time.
double msSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = s.rfind(')');
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        rest >> field;
    }
    const double startTicks = std::stod(field);
    std::ifstream up("/proc/uptime");
    double uptime = 0;
    up >> uptime;
    return (uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

int child(int argc, char** argv)
{
    TavrineApplication app(argc, argv);
    setProgramDir(QCoreApplication::applicationDirPath());
    SingleInstance instance(QStringLiteral("tavrine-bench-%1").arg(getpid()));
    instance.notifyRunningInstance();
    instance.listen();
    MainWindow main;
    main.show();
    QTimer::singleShot(0, &app, [] {
        std::printf("%.1f\n", msSinceProcessStart());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--child")
        return child(argc, argv);
    const int runs = 9;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QString::fromLocal8Bit(argv[0]), { QStringLiteral("--child") });
        p.waitForFinished(30000);
        const double v = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble();
        ms.push_back(v);
        std::printf("run %d: %.1f ms\n", i + 1, v);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("process start to main window shown (offscreen): median %.1f ms over %d runs (target <= 400 ms)\n",
        ms[ms.size() / 2], runs);
    return 0;
}
