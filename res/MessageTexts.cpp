#include "res/MessageTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const char* const kTexts[] = {
    // the link
    QT_TRANSLATE_NOOP("Messages", "Only Tcpip connection can be used for this function"),
    QT_TRANSLATE_NOOP("Messages", "Can not connect to Duv1"),
    QT_TRANSLATE_NOOP("Messages", "tcp connection failed"),
    QT_TRANSLATE_NOOP("Messages", "Can not open rs232 port"),
    QT_TRANSLATE_NOOP("Messages", "Write operation failed"),
    QT_TRANSLATE_NOOP("Messages", "Read operation failed"),
    QT_TRANSLATE_NOOP("Messages", "Loading data %1"),
    QT_TRANSLATE_NOOP("Messages", "Reading data %1"),
    QT_TRANSLATE_NOOP("Messages", "Write data %1"),
    QT_TRANSLATE_NOOP("Messages", "Winsock 2.0 failed"),
    // the updates and transfers
    QT_TRANSLATE_NOOP("Messages", "Updating ... please wait until the update led stops flashing"),
    QT_TRANSLATE_NOOP("Messages", "Invalid update method"),
    QT_TRANSLATE_NOOP("Messages", "Invalid update ring method"),
    QT_TRANSLATE_NOOP("Messages", "Invalid update digitmap method"),
    QT_TRANSLATE_NOOP("Messages", "New settings updated"),
    QT_TRANSLATE_NOOP("Messages", "Invalid settings method"),
    QT_TRANSLATE_NOOP("Messages", "Update settings to phone now?"),
    QT_TRANSLATE_NOOP("Messages",
                      "The phone's settings could not be read, so nothing was sent to the phone"),
    QT_TRANSLATE_NOOP("Messages", "Are you sure about flash page?"),
    QT_TRANSLATE_NOOP("Messages", "Error Hex file to upgrade Duv1"),
    QT_TRANSLATE_NOOP("Messages", "Erase sector %1"),
    QT_TRANSLATE_NOOP("Messages", "Can not open source file"),
    QT_TRANSLATE_NOOP("Messages", "Can not create dest file"),
    QT_TRANSLATE_NOOP("Messages", "Can not malloc memory"),
    QT_TRANSLATE_NOOP("Messages", "Invalid source file"),
    // the readers of settings, phone book and hex files
    QT_TRANSLATE_NOOP("Messages", "%1 is invalid! Continue loading?"),
    QT_TRANSLATE_NOOP("Messages", "Parameter is not the right length!"),
    QT_TRANSLATE_NOOP("Messages", "Phone book line \"%1\" is neither a memory nor a number line!"),
    QT_TRANSLATE_NOOP("Messages", "Phone book line \"%1\" names no entry from 1 to 100!"),
    QT_TRANSLATE_NOOP("Messages", "can not open hex file"),
    QT_TRANSLATE_NOOP("Messages", "damaged hex file %1, line %2: %3"),
    // the converters and the web page generator
    QT_TRANSLATE_NOOP("Messages", "The destination is the source file %1"),
    QT_TRANSLATE_NOOP("Messages", "Not enough memory"),
    QT_TRANSLATE_NOOP("Messages", "%1 line %2 is longer than 1 MiB and was skipped"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data chunk of %1 is cut short: %2 of its %3 bytes were converted"),
    QT_TRANSLATE_NOOP("Messages", "Can not write the logo into %1"),
    QT_TRANSLATE_NOOP("Messages", "Image too small for the logo"),
    QT_TRANSLATE_NOOP("Messages", "Settings Html line %1: section [%2] has no end line"),
    QT_TRANSLATE_NOOP("Messages", "Settings Html line %1 repeats the section [%2]: %3"),
};

// The pattern as an expression: its %1, %2, ... stand for any text.
QRegularExpression PatternExpression(const QString& pattern) {
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    QString expression = QStringLiteral("^");
    qsizetype at = 0;
    for (auto it = marker.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        expression += QRegularExpression::escape(pattern.mid(at, match.capturedStart() - at));
        expression += QStringLiteral("(.*?)");
        at = match.capturedEnd();
    }
    expression += QRegularExpression::escape(pattern.mid(at)) + QStringLiteral("$");
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

QString TranslateMessage(std::string_view text) {
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (const char* entry : kTexts) {
        const QString pattern = QString::fromUtf8(entry);
        if (!pattern.contains(u'%')) {
            if (pattern == shown)
                return QCoreApplication::translate("Messages", entry);
            continue;
        }
        const QRegularExpressionMatch match = PatternExpression(pattern).match(shown);
        if (!match.hasMatch())
            continue;
        QString translated = QCoreApplication::translate("Messages", entry);
        for (int part = 1; part <= match.lastCapturedIndex(); ++part)
            translated = translated.arg(match.captured(part));
        return translated;
    }
    return shown;
}

std::span<const char* const> MessageTexts() {
    return kTexts;
}
