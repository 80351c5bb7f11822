// Tavrine for KX: the PC companion program of the portable ultrasonic flaw
// detectors and thickness gauges of the KX family.
#include "app/TavrineApplication.h"
#include "config/ProgramDir.h"
#include "config/ProgramVersion.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* Usage = "usage: tavrine [--simulated-usb] [FILE | FOLDER ...]\n"
                              "       tavrine --help | --version\n"
                              "\n"
                              "Tavrine for KX, the PC companion of the KX ultrasonic flaw detectors and thickness\n"
                              "gauges. Instrument files (.SET, .WAV, .THK, .REC, .ATH) or folders of them named on\n"
                              "the command line are read as from disk; when the program already runs, it takes\n"
                              "them over and comes to the front.\n"
                              "\n"
                              "  --simulated-usb   the C-scan window streams from a simulated instrument\n"
                              "  --help            print this text and end\n"
                              "  --version         print the version and end\n"
                              "\n"
                              "See also tavrine-tool(1) and tavrine-sim(1).\n";
} // namespace

int main(int argc, char** argv)
{
    // Answered before anything of the desktop is touched, so they work
    // without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tavrine %s\n", qPrintable(programVersionText()));
            return 0;
        }
    }
    prepareRuntimeFolder();
    TavrineApplication app(argc, argv);
    if (!app.start())
        return app.notStartedStatus(); // another copy runs: it came to the front and took the files
    return app.exec();
}
