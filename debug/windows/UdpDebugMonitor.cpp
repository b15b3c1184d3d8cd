#include "debug/windows/UdpDebugMonitor.h"

#include "platform/Profile.h"

CUdpDebugMonitor::CUdpDebugMonitor(IProfile& profile, IPrompt& prompt)
    : m_profile(profile),
      m_window(std::make_unique<CUdpDebugWnd>(LogLimitFromProfile(profile), prompt)),
      m_bridge(std::make_unique<CGuiThreadBridge>(*m_window)) {
    // The thread gets the profile's values here, on the GUI thread, which alone uses the
    // profile object.
    UdpDebugOptions options = UdpDebugOptionsFromProfile(profile);
    options.paced = true;
    m_window->Edit().SetTimestamps(options.timestamps);
    m_thread =
        std::make_unique<CUdpDebugThread>(*m_bridge, std::move(options), m_udpDebugExitEvent);
    m_window->Edit().SetTimestampsHandler([this](bool on) {
        m_thread->SetTimestamps(on);
        m_profile.WriteProfileInt("UdpDebug", "Timestamps", on ? 1 : 0);
    });
    m_window->Feed().SetTakenHandler([this] { m_thread->PostThreadMessage(WM_DEBUG_TAKEN); });
    m_started = m_thread->Start();
    m_window->show();
}

CUdpDebugMonitor::~CUdpDebugMonitor() {
    m_thread.reset();
    m_bridge.reset(); // text still on its way goes with it
}
