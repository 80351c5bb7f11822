// Tavrine for KX: the PC companion program of the portable ultrasonic flaw
// detectors and thickness gauges of the KX family.
#include "app/TavrineApplication.h"

int main(int argc, char** argv)
{
    TavrineApplication app(argc, argv);
    if (!app.start())
        return 0; // another copy runs and came to the front
    return app.exec();
}
