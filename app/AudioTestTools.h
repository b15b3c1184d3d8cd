// The main window's two audio tools: "Start Udp Audio", which starts and stops the UDP audio
// test's thread, and "Start Recv Packet", which keeps what the phone sends to port 60006 in
// a file. What their workers have to say (the test's messages for the user, the packet
// socket's datagrams) reaches this object on the GUI thread through its bridge.
#pragma once

#include "audio/PacketRecorder.h"
#include "audio/UdpAudioThread.h"
#include "audio/windows/UdpAudioReportWnd.h"
#include "gui/GuiThreadBridge.h"
#include "platform/threads/Event.h"

#include <memory>

class CToolDlg;

class CAudioTestTools : public IThreadWindow {
public:
    explicit CAudioTestTools(CToolDlg& window);
    // Stops the audio test and the packet recording.
    ~CAudioTestTools() override;
    CAudioTestTools(const CAudioTestTools&) = delete;
    CAudioTestTools& operator=(const CAudioTestTools&) = delete;

    // The "Start Udp Audio" / "Stop Udp Audio" toggle.
    void OnStartUdpAudio();
    // The "Start Recv Packet" / "Stop Recv Packet" toggle.
    void OnStartRecvPacket();

    // Starts the audio test's thread with the options the profile holds now, without waiting
    // for it; true at once when it runs already.
    bool StartUdpAudioThread();
    // Ends the test and waits for its thread, without a time limit.
    void StopUdpAudioThread();
    bool UdpAudioRunning() const { return m_udpAudioThread != nullptr; }
    // The report window of the latest test; null before the first.
    CUdpAudioReportWnd* ReportWindow() const { return m_reportWnd.get(); }
    bool Receiving() const { return m_packetRecorder.Receiving(); }
    int PacketCount() const { return m_packetRecorder.PacketCount(); }

    void OnMessage(ThreadMessage& message) override;

private:
    void SetButtonText(int buttonId, int stringId);

    CToolDlg& m_window;
    CGuiThreadBridge m_bridge; // outlives the workers that post to it
    CEvent m_udpAudioExitEvent;
    std::unique_ptr<CUdpAudioThread> m_udpAudioThread;
    std::unique_ptr<CUdpAudioReportWnd> m_reportWnd; // stays open after its test
    CPacketRecorder m_packetRecorder;
};
