// Driving the modal dialogs that the main window's buttons open, as a user does.
#pragma once

#include "app/ToolDlg.h"
#include "gui/Dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Clicks button of window; once a modal dialog shows, hands it to handle and closes it with
// its button closeWith. Returns the caption of the modal dialog, empty when none showed.
inline QString RunModal(CToolDlg& window, int button, const std::function<void(CDialog&)>& handle,
                        int closeWith = IDCANCEL) {
    QString caption;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr)
            return;
        poll.stop();
        caption = modal->windowTitle();
        handle(*modal);
        modal->Item<QPushButton>(closeWith)->click();
    });
    poll.start();
    window.Item<QPushButton>(button)->click();
    return caption;
}
