/*
 * Gives the message thread a factory that builds the test window around this object's own options,
 * report, socket watch and live figures, and stops the thread before those members go.
 */
#include "audio/UdpAudioThread.h"

#include "audio/UdpAudioWnd.h"

CUdpAudioThread::CUdpAudioThread(UdpAudioOptions options, CEvent& exitEvent,
                                 IMessageTarget* observer)
    : CMessageThread(
          [this, observer](IMessageTarget& queue) {
              return std::make_unique<CUdpAudioWnd>(queue, m_options, observer, &m_report,
                                                    &m_socket, &m_live);
          },
          exitEvent),
      m_options(std::move(options)) {}

CUdpAudioThread::~CUdpAudioThread() {
    Stop();
}
