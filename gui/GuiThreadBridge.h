// The bridge from worker threads to the GUI thread. Qt widgets live on the GUI thread, while
// sockets, the debug monitor and the audio test receive, decode and encode on threads of
// their own; a window or dialog that wants their messages gives them this bridge as its
// message target and receives the messages in its OnMessage, on the GUI thread.
//
// Threading contract:
// - PostMessage is safe from any thread and never blocks on the GUI.
// - The window's OnMessage runs on the thread that made the bridge (the GUI thread), one
//   message at a time, in the order the messages were posted (per posting thread, and
//   overall in the order the posts happened).
// - A message's payload travels with it; messages still queued when the bridge goes are
//   dropped with their payloads, and none reaches the window after that.
// - The bridge is made and destroyed on the GUI thread, and outlives its posting threads:
//   the owner stops them (leaves the socket, ends the worker) before the bridge goes.
// Keep the work in OnMessage short (show, append); receiving and decoding stay on the
// workers, so a flood of messages never freezes the window.
#pragma once

#include "platform/threads/MessageThread.h"
#include "platform/threads/ThreadMessages.h"

#include <memory>

class CGuiThreadBridge : public IMessageTarget {
public:
    explicit CGuiThreadBridge(IThreadWindow& window);
    ~CGuiThreadBridge() override;
    CGuiThreadBridge(const CGuiThreadBridge&) = delete;
    CGuiThreadBridge& operator=(const CGuiThreadBridge&) = delete;

    void PostMessage(ThreadMessage message) override;

private:
    class CReceiver;
    std::unique_ptr<CReceiver> m_receiver;
};
