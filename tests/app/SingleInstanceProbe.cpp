// A program start reduced to the single-instance check, for the test that
// starts two at the same moment: `single_instance_probe KEY HOLD_MS` prints
// how its start went; the one that runs stays for HOLD_MS and then prints
// how many later starts asked it to come to the front.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    SingleInstance instance(args[1]);
    int activations = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&activations] { ++activations; });
    switch (instance.start()) {
    case SingleInstance::Start::First:
        std::printf("first\n");
        break;
    case SingleInstance::Start::OtherActivated:
        std::printf("activated-other\n");
        return 0;
    case SingleInstance::Start::OtherRunning:
        std::printf("other-running\n");
        return 0;
    case SingleInstance::Start::Failed:
        std::printf("failed\n");
        return 1;
    }
    std::fflush(stdout);
    QTimer::singleShot(args[2].toInt(), &app, &QCoreApplication::quit);
    app.exec();
    std::printf("activations %d\n", activations);
    return 0;
}
