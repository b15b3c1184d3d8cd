// The running UDP debug monitor of the main window: the "Udp Debug Output" window on the
// GUI thread, the bridge that brings it the text, and CUdpDebugThread, which receives and
// decodes. It starts with the profile's values as the main window's SaveControls left them
// and ends (the thread asked to quit and waited for, the socket left) when it is destroyed.
#pragma once

#include "debug/UdpDebugThread.h"
#include "debug/windows/UdpDebugWnd.h"
#include "gui/GuiThreadBridge.h"

#include <memory>

class IProfile;

class CUdpDebugMonitor {
public:
    CUdpDebugMonitor(IProfile& profile, IPrompt& prompt);
    ~CUdpDebugMonitor();
    CUdpDebugMonitor(const CUdpDebugMonitor&) = delete;
    CUdpDebugMonitor& operator=(const CUdpDebugMonitor&) = delete;

    // False when the thread could not be started (the window then stays empty).
    bool Started() const { return m_started; }
    CUdpDebugWnd& Window() { return *m_window; }
    CUdpDebugThread& Thread() { return *m_thread; }

private:
    IProfile& m_profile;
    CEvent m_udpDebugExitEvent;
    std::unique_ptr<CUdpDebugWnd> m_window;
    std::unique_ptr<CGuiThreadBridge> m_bridge;
    std::unique_ptr<CUdpDebugThread> m_thread;
    bool m_started = false;
};
