// CUdpAudioThread: the thread of the UDP audio test, with its own message queue and its one
// window, CUdpAudioWnd, made on the thread when it starts. Stopping it destroys the window,
// which ends the test; the exit event is set once the thread is done with it.
#pragma once

#include "audio/UdpAudioMeter.h"
#include "audio/UdpAudioOptions.h"
#include "audio/UdpAudioWnd.h"
#include "platform/threads/Event.h"
#include "platform/threads/MessageThread.h"

class CUdpAudioThread : public CMessageThread {
public:
    // observer (may be null) gets the test's notices for the user, from the audio thread.
    CUdpAudioThread(UdpAudioOptions options, CEvent& exitEvent, IMessageTarget* observer);
    // Stops the thread if it still runs: its window reads the options and writes the report.
    ~CUdpAudioThread() override;

    // The figures of the run, once Stop returned.
    const UdpAudioReport& Report() const { return m_report; }
    // The test's socket, from any thread, while the thread runs and after.
    const CUdpSocketWatch& Socket() const { return m_socket; }
    // The figures while the test runs, renewed about once a second.
    const CUdpAudioLive& Live() const { return m_live; }

private:
    const UdpAudioOptions m_options;
    UdpAudioReport m_report;
    CUdpSocketWatch m_socket;
    CUdpAudioLive m_live;
};
