// The parts of CPhoneLink that both transports share: the main window's values and the
// waits of the primitives.
#include "PhoneLink.h"

#include "CommPort.h"
#include "Profile.h"
#include "Prompt.h"
#include "Rj45Thread.h"
#include "Rs232Thread.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How often a wait lets the GUI repaint.
constexpr int kPumpSliceMs = 20;

} // namespace

CPhoneLink::CPhoneLink(IProfile& profile, IPrompt& prompt, IProgress& progress)
    : m_profile(profile), m_prompt(prompt), m_progress(progress) {}

CPhoneLink::~CPhoneLink() {
    CloseTcpLink();
    CloseSerialLink();
}

void CPhoneLink::LoadSettings() {
    m_connection = m_profile.GetProfileInt("Comm", "Type", 1);
    m_comPortName = m_profile.GetProfileString("Rs232", "Port", "COM1") == "COM1" ? "COM1" : "COM2";
    // The window refuses lengths outside this range; a profile edited by hand must not make
    // a read overrun the callers' 640,000-byte buffers either.
    m_saveLength = std::clamp(m_profile.GetProfileInt("Sdram", "SaveLength", 0), 0, kMaxSaveLength);
    m_flashPage = m_profile.GetProfileInt("PFlash", "Page", 1);
    m_flashType = m_profile.GetProfileInt("PFlash", "Type", 4);
}

bool CPhoneLink::RequireTcp() {
    if (m_connection == 1)
        return true;
    m_prompt.MessageBox("Only Tcpip connection can be used for this function");
    return false;
}

bool CPhoneLink::WaitFor(CEvent& event, int timeoutMs) {
    if (!m_pump)
        return event.Wait(timeoutMs);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int slice = kPumpSliceMs;
        if (timeoutMs != kInfinite) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            slice = static_cast<int>(std::clamp<long long>(left, 0, kPumpSliceMs));
        }
        if (event.Wait(slice))
            return true;
        if (timeoutMs != kInfinite && Clock::now() >= deadline)
            return false;
        m_pump();
    }
}

void CPhoneLink::PumpedSleep(int ms) {
    if (!m_pump) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    CEvent never;
    WaitFor(never, ms);
}
