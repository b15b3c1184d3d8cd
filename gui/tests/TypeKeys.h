// Typing into a shown window as a user does: real key events, each sent to the widget that
// has the keyboard focus at that moment, so the window's own key handling moves the focus.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string_view>

// Shows window and makes it the active one, so that focus changes reach its widgets.
inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Types script: characters as they are; {BS} {Del} {Tab} {S-Tab} {Left} {Right} {S-Left}
// {Home} {End} as those keys; {Paste:TEXT} puts TEXT on the clipboard and presses Ctrl+V.
inline void TypeKeys(QWidget& window, std::string_view script) {
    struct Named {
        std::string_view name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static constexpr Named kKeys[] = {
        {"BS", Qt::Key_Backspace, Qt::NoModifier},   {"Del", Qt::Key_Delete, Qt::NoModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},        {"S-Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},      {"Right", Qt::Key_Right, Qt::NoModifier},
        {"S-Left", Qt::Key_Left, Qt::ShiftModifier}, {"Home", Qt::Key_Home, Qt::NoModifier},
        {"End", Qt::Key_End, Qt::NoModifier},
    };
    auto target = [&window]() -> QWidget* {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && window.isAncestorOf(focus) ? focus : &window;
    };
    while (!script.empty()) {
        if (script.front() != '{') {
            QTest::keyClick(target(), script.front());
            script.remove_prefix(1);
            continue;
        }
        const std::size_t close = script.find('}');
        ASSERT_NE(close, std::string_view::npos) << script;
        const std::string_view name = script.substr(1, close - 1);
        script.remove_prefix(close + 1);
        if (name.starts_with("Paste:")) {
            QApplication::clipboard()->setText(QString::fromUtf8(name.substr(6)));
            QTest::keyClick(target(), Qt::Key_V, Qt::ControlModifier);
            continue;
        }
        const auto* named = std::find_if(std::begin(kKeys), std::end(kKeys),
                                         [name](const Named& key) { return key.name == name; });
        ASSERT_NE(named, std::end(kKeys)) << name;
        QTest::keyClick(target(), named->key, named->modifiers);
    }
}
