// Helpers of the settings dialog tests: the sub-dialogs run modally, so a test reaches
// them from a timer inside their event loop.
#pragma once

#include "gui/Dialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs trigger. When it opens a modal dialog, handle gets that dialog and should end it
// (when it does not, the dialog is cancelled after handle). Returns the caption of the
// modal dialog, empty when none opened.
inline QString CaptionOfModal(const std::function<void()>& trigger,
                              const std::function<void(CDialog&)>& handle = {}) {
    QString caption;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr)
            return;
        poll.stop();
        caption = modal->windowTitle();
        if (handle)
            if (auto* dialog = dynamic_cast<CDialog*>(modal))
                handle(*dialog);
        if (modal->isVisible())
            modal->reject();
    });
    poll.start();
    trigger();
    return caption;
}
