#include "gui/GuiThreadBridge.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

// One posted message on its way to the GUI thread; Qt deletes events it never delivers, so
// a dropped message frees its payload too.
class CThreadMessageEvent : public QEvent {
public:
    static QEvent::Type Kind() {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }
    explicit CThreadMessageEvent(ThreadMessage message)
        : QEvent(Kind()), m_message(std::move(message)) {}
    ThreadMessage m_message;
};

} // namespace

// Lives on the GUI thread, where Qt delivers the events posted to it.
class CGuiThreadBridge::CReceiver : public QObject {
public:
    explicit CReceiver(IThreadWindow& window) : m_window(window) {}

    bool event(QEvent* event) override {
        if (event->type() != CThreadMessageEvent::Kind())
            return QObject::event(event);
        m_window.OnMessage(static_cast<CThreadMessageEvent*>(event)->m_message);
        return true;
    }

private:
    IThreadWindow& m_window;
};

CGuiThreadBridge::CGuiThreadBridge(IThreadWindow& window)
    : m_receiver(std::make_unique<CReceiver>(window)) {}

// Deleting the receiver removes the events still posted to it.
CGuiThreadBridge::~CGuiThreadBridge() = default;

void CGuiThreadBridge::PostMessage(ThreadMessage message) {
    QCoreApplication::postEvent(m_receiver.get(), new CThreadMessageEvent(std::move(message)));
}
