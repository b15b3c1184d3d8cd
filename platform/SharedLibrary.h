// A shared library opened while the program runs. The tool opens so the libraries that only
// some of its commands need (the codecs' libavcodec, the sound card's PortAudio): linked to
// the programs, they would be loaded, with the dozens of libraries they need themselves, by
// every run of every program.
#pragma once

#include <string>

class CSharedLibrary {
public:
    // Opens the library of this file name, found as the dynamic loader finds the libraries
    // of a program. global: its symbols, and those of the libraries it needs, also serve later
    // look-ups by name.
    bool Open(const std::string& name, bool global = false);
    // Points function at the library's function of this name; false when there is none.
    template <typename Function> bool Bind(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }
    // Why the last Open or Bind failed; empty after none did.
    const std::string& Error() const { return m_error; }

private:
    void* Symbol(const char* name);

    // Never closed: what the library made (codecs, streams) may live until the program ends.
    void* m_handle = nullptr;
    std::string m_error;
};

// Keeps every library loaded at this moment loaded until the program ends, whoever opened
// it. The sound card's device search loads the plugins of ALSA and the client libraries of
// the sound servers (PulseAudio, JACK) and closes them again; kept, they are not loaded anew
// for each driver, and the leak checker's reports name them (.ci/lsan.supp).
void KeepLoadedLibraries();
