// Tavrine for KX: the PC companion program of the portable ultrasonic flaw
// detectors and thickness gauges of the KX family.
#include "app/TavrineApplication.h"

int main(int argc, char** argv)
{
    TavrineApplication app(argc, argv);
    if (!app.start())
        return app.notStartedStatus(); // another copy runs: it came to the front and took the files
    return app.exec();
}
