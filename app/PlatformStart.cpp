#include "app/PlatformStart.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

// The handler is global to Qt, so its state is too; only one guard holds at a time.
std::string g_failureLine;
std::vector<HeldMessage> g_held;
QtMessageHandler g_previous = nullptr;
bool g_holding = false;

// What the context left out (release builds name no file) stays left out when it is handed on.
const char* Optional(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(g_failureLine.c_str(), stderr);
        std::fputc('\n', stderr);
        std::_Exit(1);
    }
    // Bounded: a platform that starts says a few lines at most.
    if (g_held.size() < 100)
        g_held.push_back({type, context.file ? context.file : "",
                          context.function ? context.function : "",
                          context.category ? context.category : "", context.line, text});
}

} // namespace

PlatformStartGuard::PlatformStartGuard(std::string failureLine) {
    g_failureLine = std::move(failureLine);
    g_held.clear();
    g_previous = qInstallMessageHandler(HoldMessage);
    g_holding = true;
}

PlatformStartGuard::~PlatformStartGuard() {
    Started();
}

void PlatformStartGuard::Started() {
    if (!g_holding)
        return;
    g_holding = false;
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& message : g_held) {
        const QMessageLogContext context(Optional(message.file), message.line,
                                         Optional(message.function), Optional(message.category));
        if (g_previous != nullptr)
            g_previous(message.type, context, message.text);
    }
    g_held.clear();
}
