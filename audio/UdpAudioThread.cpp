#include "audio/UdpAudioThread.h"

#include "audio/UdpAudioWnd.h"

CUdpAudioThread::CUdpAudioThread(UdpAudioOptions options, CEvent& exitEvent,
                                 IMessageTarget* observer)
    : CMessageThread(
          [this, observer](IMessageTarget& queue) {
              return std::make_unique<CUdpAudioWnd>(queue, m_options, observer, &m_report, &m_live);
          },
          exitEvent),
      m_options(std::move(options)), m_exitEvent(exitEvent) {}

CUdpAudioThread::~CUdpAudioThread() {
    Stop();
}

bool CUdpAudioThread::Start() {
    m_running = CMessageThread::Start();
    return m_running;
}

void CUdpAudioThread::Stop() {
    if (!m_running)
        return;
    m_running = false;
    PostThreadMessage(WM_THREAD_QUIT);
    m_exitEvent.Wait(kInfinite);
    Join();
}
