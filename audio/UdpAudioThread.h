// CUdpAudioThread: the thread of the UDP audio test, with its own message queue and its one
// window, CUdpAudioWnd, made on the thread when it starts. Stopping it destroys the window,
// which ends the test; the exit event is set once the thread is done with it.
#pragma once

#include "audio/UdpAudioMeter.h"
#include "audio/UdpAudioOptions.h"
#include "link/transport/Event.h"
#include "link/transport/MessageThread.h"

class CUdpAudioThread : public CMessageThread {
public:
    // observer (may be null) gets the test's notices for the user, from the audio thread.
    CUdpAudioThread(UdpAudioOptions options, CEvent& exitEvent, IMessageTarget* observer);
    // Stops the thread if it still runs.
    ~CUdpAudioThread() override;

    bool Start();
    // Posts WM_THREAD_QUIT and waits without a time limit for the exit event, then for the
    // thread. Does nothing when the thread is not running.
    void Stop();
    // The figures of the run, once Stop returned.
    const UdpAudioReport& Report() const { return m_report; }
    // The figures while the test runs, renewed about once a second.
    const CUdpAudioLive& Live() const { return m_live; }

private:
    const UdpAudioOptions m_options;
    CEvent& m_exitEvent;
    UdpAudioReport m_report;
    CUdpAudioLive m_live;
    bool m_running = false;
};
