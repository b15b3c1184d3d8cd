/*
 * Runs VorTool on the calling thread and a test script on a second one, which drives the windows
 * through Qt's window system queue. The script's steps go through OnGui, which posts a task to
 * VorTool's thread and waits for its result, so widgets are worked on there. Finders poll for a
 * widget and hand back a QPointer; input methods turn it into queued events and return before
 * VorTool handles them, so a script waits for the effect before its next step. The flag g_ended,
 * set when the start function returns, cuts the waits short.
 */
#include "app/tests/userpath/VorToolUser.h"

#include "app/ToolApp.h"
#include "gui/Dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Wsi = QWindowSystemInterface;
using Async = QWindowSystemInterface::AsynchronousDelivery;

// Set once VorTool's start function has returned: nothing will run a task any more.
std::atomic<bool> g_ended{false};

// Child widgets normally have no QWindow of their own, so the top-level window's is used. It is
// null until that window has been created, which the input methods check first.
QWindow* WindowOf(QWidget* widget) {
    QWidget* top = widget->window();
    return top->windowHandle();
}

// The Qt key of a typed character: Latin letters and digits by their upper-case code, other
// ASCII characters by their code; what else is typed arrives as text alone.
int KeyOf(QChar c) {
    if (c.unicode() >= 0x80)
        return 0;
    return c.toUpper().unicode();
}

// A click activates the window it lands in, as the window manager's click to focus does,
// unless a modal window blocks it (Qt refuses it input then) or it is a popup.
void ActivateOnClick(QWidget* window) {
    if (window->windowType() == Qt::Popup || window->isActiveWindow())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != window)
        return;
    // Queued ahead of Click's mouse events, so the window is activated before the press arrives.
    Wsi::handleWindowActivated<Async>(window->windowHandle(), Qt::ActiveWindowFocusReason);
}

} // namespace

QWidget* MainWindowWidget() {
    return AppMainWindow();
}

int VorToolUser::Run(const std::vector<std::string>& args,
                     const std::function<void(VorToolUser&)>& script) {
    // These strings own the bytes argv points to, so they must not change while argv is in use.
    std::vector<std::string> words{"VorTool"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // argc does not count this null: two arguments give argc 3 and four entries.
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());

    // As main() does.
    if (const std::optional<int> status = CToolApp::PrepareEnvironment(argc, argv.data()))
        return *status;
    CToolApp app(argc, argv.data());
    // An earlier Run in the same process leaves the flag true, which would end this script's waits
    // at once, so it is cleared before the thread starts.
    g_ended = false;
    VorToolUser user;
    // qApp exists by now but the windows need not: tasks the script posts stay queued until an
    // event loop runs them.
    std::thread thread([&user, &script] {
        script(user);
        // A script that went through ends VorTool itself (Quit): it must end of its own.
        // One that stopped early at a failed step leaves it running, and it is ended.
        const bool failed = testing::Test::HasFailure();
        if (!failed && !WaitForEnd())
            ADD_FAILURE() << "VorTool still runs after the script";
        // exit ends the event loops of VorTool's thread, those of open dialogs included.
        if (!g_ended)
            user.Post([] { QCoreApplication::exit(1); });
    });
    const int status = app.InitInstance();
    // Set before the join, since the script may be waiting on this flag and would otherwise hold
    // the join until its time-outs run out.
    g_ended = true;
    thread.join();
    return status;
}

bool VorToolUser::Ended() {
    return g_ended;
}

bool VorToolUser::WaitForEnd() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (!g_ended && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return g_ended;
}

void VorToolUser::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

// Called only in tasks on VorTool's thread, so the counter needs no lock. The first click gets
// 1000, 1001 and 1002 for its move, press and release, and the next starts at 2000.
unsigned long VorToolUser::NextTimestamp() {
    // Far enough apart that no two clicks make a double click.
    m_timestamp += 1000;
    return m_timestamp;
}

bool VorToolUser::WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!g_ended) {
        // The condition is tried before the deadline is looked at, so even a time-out of 0 gives
        // it one try. A try that OnGui gives up on counts as not met.
        const std::optional<bool> met = OnGui(condition);
        if (met.value_or(false))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

QPointer<QWidget> VorToolUser::MainWindow() {
    return WaitForObject<QWidget>([]() -> QWidget* {
        QWidget* window = AppMainWindow();
        return window != nullptr && window->isVisible() ? window : nullptr;
    });
}

QPointer<QWidget> VorToolUser::WaitForWindow(const QString& title) {
    return WaitForObject<QWidget>([title]() -> QWidget* {
        // The list holds hidden windows too, so visibility is checked as well as the title, which
        // must match exactly.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == title)
                return window;
        return nullptr;
    });
}

QPointer<QMenu> VorToolUser::WaitForPopupMenu() {
    return WaitForObject<QMenu>([]() -> QMenu* {
        // Another kind of popup, such as a combo box's list, casts to null and the wait goes on.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible() ? menu : nullptr;
    });
}

QPointer<QWidget> VorToolUser::Control(const QPointer<QWidget>& dialog, int id) {
    // Looks once, without waiting. A time-out of OnGui gives null just as a missing control does.
    return OnGui([dialog, id]() -> QPointer<QWidget> {
               auto* window = dynamic_cast<CDialog*>(dialog.data());
               return window != nullptr && window->HasDlgItem(id) ? window->GetDlgItem(id)
                                                                  : nullptr;
           })
        .value_or(nullptr);
}

bool VorToolUser::Click(const QPointer<QWidget>& widget, Qt::MouseButton button,
                        std::optional<QPoint> at) {
    // The events are queued, not handled here: a click that opens a modal dialog would otherwise
    // keep this task from finishing until the dialog closed, while the script sat in OnGui unable
    // to work it.
    return OnGui([this, widget, button, at] {
               if (!widget || WindowOf(widget) == nullptr)
                   return false;
               const QPoint point = at.value_or(widget->rect().center());
               QWindow* window = WindowOf(widget);
               // The event goes to the top-level window, so the point is mapped into it: (5, 5) in
               // a button at (100, 40) becomes (105, 45).
               const QPointF local = widget->mapTo(widget->window(), point);
               const QPointF global = widget->mapToGlobal(point);
               const unsigned long time = NextTimestamp();
               ActivateOnClick(widget->window());
               Wsi::handleMouseEvent<Async>(window, time, local, global, Qt::NoButton, Qt::NoButton,
                                            QEvent::MouseMove);
               // The first of the two button arguments is the state after the event: the button at
               // the press, none at the release.
               Wsi::handleMouseEvent<Async>(window, time + 1, local, global, button, button,
                                            QEvent::MouseButtonPress);
               Wsi::handleMouseEvent<Async>(window, time + 2, local, global, Qt::NoButton, button,
                                            QEvent::MouseButtonRelease);
               return true;
           })
        .value_or(false);
}

bool VorToolUser::ClickControl(const QPointer<QWidget>& dialog, int id) {
    return Click(Control(dialog, id));
}

bool VorToolUser::Key(const QPointer<QWidget>& widget, int key, Qt::KeyboardModifiers modifiers) {
    return OnGui([widget, key, modifiers] {
               if (!widget || WindowOf(widget) == nullptr)
                   return false;
               Wsi::handleKeyEvent<Async>(WindowOf(widget), QEvent::KeyPress, key, modifiers);
               Wsi::handleKeyEvent<Async>(WindowOf(widget), QEvent::KeyRelease, key, modifiers);
               return true;
           })
        .value_or(false);
}

bool VorToolUser::Type(const QPointer<QWidget>& widget, const QString& text) {
    return OnGui([widget, text] {
               if (!widget || WindowOf(widget) == nullptr)
                   return false;
               // No Shift is reported for capitals: "A" and "a" both send key 0x41 and differ in
               // their text alone.
               for (QChar c : text) {
                   Wsi::handleKeyEvent<Async>(WindowOf(widget), QEvent::KeyPress, KeyOf(c),
                                              Qt::NoModifier, QString(c));
                   Wsi::handleKeyEvent<Async>(WindowOf(widget), QEvent::KeyRelease, KeyOf(c),
                                              Qt::NoModifier, QString(c));
               }
               return true;
           })
        .value_or(false);
}

bool VorToolUser::Wheel(const QPointer<QWidget>& widget, int notches) {
    return OnGui([this, widget, notches] {
               if (!widget || WindowOf(widget) == nullptr)
                   return false;
               const QPoint point = widget->rect().center();
               // Qt counts 120 units a notch, positive away from the user, so the sign is turned:
               // 2 notches give -240, which scrolls down.
               Wsi::handleWheelEvent(
                   WindowOf(widget), NextTimestamp(), widget->mapTo(widget->window(), point),
                   widget->mapToGlobal(point), QPoint(), QPoint(0, -120 * notches));
               return true;
           })
        .value_or(false);
}

bool VorToolUser::CloseWindow(const QPointer<QWidget>& widget) {
    return OnGui([widget] {
               if (!widget || WindowOf(widget) == nullptr)
                   return false;
               // True means only that the request is queued; the window may still refuse to close.
               Wsi::handleCloseEvent<Async>(WindowOf(widget));
               return true;
           })
        .value_or(false);
}

bool VorToolUser::ChooseMenuItem(const QString& text) {
    QPointer<QMenu> menu = WaitForPopupMenu();
    // actionGeometry is in the menu's own coordinates, as Click expects its point.
    const std::optional<QPoint> at = OnGui([menu, text]() -> std::optional<QPoint> {
                                         if (!menu)
                                             return std::nullopt;
                                         for (QAction* action : menu->actions())
                                             if (action->text() == text)
                                                 return menu->actionGeometry(action).center();
                                         return std::nullopt;
                                     }).value_or(std::nullopt);
    return at && Click(QPointer<QWidget>(menu.data()), Qt::LeftButton, *at);
}

std::optional<QString> VorToolUser::AnswerMessageBox(const QString& button) {
    QPointer<QWidget> shown = WaitForModal<QMessageBox>();
    if (!shown)
        return std::nullopt;
    // The message is read before the click, as the box may be gone afterwards. The button's text
    // must match exactly, "&" included.
    const auto found = OnGui([shown, button]() -> std::pair<QString, QPointer<QWidget>> {
        auto* box = qobject_cast<QMessageBox*>(shown.data());
        if (box == nullptr)
            return {};
        for (QAbstractButton* candidate : box->buttons())
            if (candidate->text() == button)
                return {box->text(), candidate};
        return {box->text(), nullptr};
    });
    if (!found || !found->second || !Click(found->second))
        return std::nullopt;
    // Answered once the box has gone.
    if (!WaitFor([shown] { return shown.isNull() || !shown->isVisible(); }))
        return std::nullopt;
    return found->first;
}

bool VorToolUser::ChooseFile(const std::string& path) {
    QPointer<QWidget> dialog = WaitForModal<QFileDialog>();
    if (!dialog)
        return false;
    const QPointer<QWidget> name =
        OnGui([dialog]() -> QPointer<QWidget> {
            // This is the object name in Qt's own file dialog; a native one has no such child, and
            // the step fails.
            return dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        }).value_or(nullptr);
    if (!name || !Click(name) || !WaitFor([name] { return name && name->hasFocus(); }))
        return false;
    // Ctrl+A selects a name already proposed, so the typed path replaces it.
    if (!Key(name, Qt::Key_A, Qt::ControlModifier) || !Type(name, QString::fromStdString(path)))
        return false;
    // The whole name has arrived before Enter accepts it.
    if (!WaitFor([name, path] {
            return name &&
                   qobject_cast<QLineEdit*>(name.data())->text() == QString::fromStdString(path);
        }))
        return false;
    // A dialog that does not accept the name stays open, and the result is false after the
    // time-out.
    return Key(name, Qt::Key_Return) &&
           WaitFor([dialog] { return dialog.isNull() || !dialog->isVisible(); });
}
