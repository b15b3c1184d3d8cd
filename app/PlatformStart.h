// The start of the window system. When no platform plugin starts (a DISPLAY that names no
// reachable server, say), Qt prints a few lines and ends the program with abort(). While the
// application object is built, a PlatformStartGuard holds Qt's messages back and turns that
// end into the program's one line on stderr and exit status 1; once the application
// exists, it hands the messages it held on as usual.
#pragma once

#include <string>

class PlatformStartGuard {
public:
    explicit PlatformStartGuard(std::string failureLine);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    // The application exists: the held messages go out, later ones pass straight through.
    void Started();
};
