// A user of VorTool for the user-path tests. VorTool runs on the test's main thread as its
// main() runs it (the same start function, windows, modality and event loop), while the
// test's script runs on a thread of its own and works the windows as a person does: it
// looks for them, then clicks, types, turns the wheel and closes them through the window
// system's input queue, where the program's own mouse and keyboard input arrives. So a
// window that a modal one blocks takes no input from the script either, and input waits
// while the program waits for the phone without taking any.
//
//   int status = VorToolUser::Run({"--profile", file}, [&](VorToolUser& user) {
//       QPointer<QWidget> main = user.MainWindow();
//       ASSERT_TRUE(main);
//       user.ClickControl(main, IDC_START_DEBUG);
//       ...
//       user.ClickControl(main, IDCANCEL); // Quit
//   });
//
// Every wait has a generous time-out; a script that fails a step returns, and the user then
// ends VorTool, so a failing test fails rather than hangs.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class QMenu;

// On VorTool's thread: its main window, or null.
QWidget* MainWindowWidget();

class VorToolUser {
public:
    static constexpr int kTimeoutMs = 30000;

    // Runs VorTool with these arguments while script works its windows; VorTool's exit
    // status.
    static int Run(const std::vector<std::string>& args,
                   const std::function<void(VorToolUser&)>& script);

    // Runs f on VorTool's thread between two of its events; its result, or nullopt when
    // VorTool did not get to it within the time-out.
    template <class F>
    auto OnGui(F f) -> std::optional<
        std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, bool, std::invoke_result_t<F>>>;
    // Waits until condition, run on VorTool's thread, holds; false when it still does not
    // after the time-out.
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kTimeoutMs);
    // Waits until find, run on VorTool's thread, finds something; null after the time-out.
    template <class T> QPointer<T> WaitForObject(std::function<T*()> find);

    // Waits for a visible window: the main window, a top-level window by its title, the
    // modal window on top (of class Widget; a dialog or box a command opened, never the
    // main window), the open popup menu. Null after the time-out.
    QPointer<QWidget> MainWindow();
    QPointer<QWidget> WaitForWindow(const QString& title);
    template <class Widget = QWidget> QPointer<QWidget> WaitForModal();
    QPointer<QMenu> WaitForPopupMenu();
    // Control id of a dialog of VorTool (null when it has none).
    QPointer<QWidget> Control(const QPointer<QWidget>& dialog, int id);

    // Input, through the window system's queue; false when the widget is gone.
    // A click at a point of the widget (its centre by default).
    bool Click(const QPointer<QWidget>& widget, Qt::MouseButton button = Qt::LeftButton,
               std::optional<QPoint> at = std::nullopt);
    bool ClickControl(const QPointer<QWidget>& dialog, int id);
    // Keys to the widget's window, which hands them to its focus widget.
    bool Key(const QPointer<QWidget>& widget, int key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool Type(const QPointer<QWidget>& widget, const QString& text);
    // Notches of the mouse wheel over the widget; positive turns towards the user (down).
    bool Wheel(const QPointer<QWidget>& widget, int notches);
    // The window's close box.
    bool CloseWindow(const QPointer<QWidget>& widget);

    // Clicks the item of the open popup menu with this text; false when it has none.
    bool ChooseMenuItem(const QString& text);
    // Waits for a message box, answers it with the button of this text ("OK", "&Yes", ...)
    // and gives the message; nullopt when none came.
    std::optional<QString> AnswerMessageBox(const QString& button);
    // Waits for a file dialog, types path as its file name and presses Enter.
    bool ChooseFile(const std::string& path);

private:
    VorToolUser() = default;
    // Whether VorTool's start function has returned; waits up to the time-out for it.
    static bool Ended();
    static bool WaitForEnd();
    // Posts task to VorTool's thread.
    void Post(std::function<void()> task);
    unsigned long NextTimestamp();

    unsigned long m_timestamp = 0; // of the events made on VorTool's thread
};

template <class F>
auto VorToolUser::OnGui(F f) -> std::optional<
    std::conditional_t<std::is_void_v<std::invoke_result_t<F>>, bool, std::invoke_result_t<F>>> {
    using Result = std::invoke_result_t<F>;
    using Value = std::conditional_t<std::is_void_v<Result>, bool, Result>;
    auto promise = std::make_shared<std::promise<Value>>();
    std::future<Value> future = promise->get_future();
    Post([promise, f = std::move(f)]() mutable {
        if constexpr (std::is_void_v<Result>) {
            f();
            promise->set_value(true);
        } else {
            promise->set_value(f());
        }
    });
    // A task VorTool will not run any more (it has ended) is not waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (future.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (Ended() || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
    return future.get();
}

template <class T> QPointer<T> VorToolUser::WaitForObject(std::function<T*()> find) {
    QPointer<T> found;
    WaitFor([&found, find] {
        found = find();
        return !found.isNull();
    });
    return found;
}

template <class Widget> QPointer<QWidget> VorToolUser::WaitForModal() {
    return WaitForObject<QWidget>([]() -> QWidget* {
        QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr && modal != MainWindowWidget() && modal->isVisible() &&
                       modal->inherits(Widget::staticMetaObject.className())
                   ? modal
                   : nullptr;
    });
}
