/*
 * Translates finished English messages after the fact: the text arrives with its file names and
 * numbers already filled in, and is matched back to the catalogue entry it was made from.
 * TranslateMessage first looks for an entry that covers the whole text, then for the longest entry
 * that the text begins with, and otherwise returns the text unchanged. PatternExpression recovers
 * the values that stand for %1, %2 and so on, TranslatePart translates those that are catalogue
 * texts themselves, and FillIn puts them into the translated pattern. The table is constant, so
 * the functions share no changing state.
 */
#include "res/MessageTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Each entry is both the lookup key and the source text for the translator, so it must agree to
// the letter with the message the program produces. Order counts: the first entry that matches the
// whole text wins, so the two specific phone book patterns stand before the general one with %2 at
// its end. Within an entry the markers must appear in ascending order, because captures are
// numbered by position and not by the digit.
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
    // verification by reading back
    QT_TRANSLATE_NOOP("Messages", "Waiting for the phone to take the update"),
    QT_TRANSLATE_NOOP("Messages", "verified: the phone holds the %1 bytes written"),
    QT_TRANSLATE_NOOP("Messages", "verify failed at byte %1 of the SDRAM: wrote %2, read %3"),
    QT_TRANSLATE_NOOP("Messages", "Not a settings backup that can be restored"),
    QT_TRANSLATE_NOOP("Messages", "the backup is of the phone with MAC %1, the phone has MAC %2; "
                                  "nothing was written (--force restores it anyway)"),
    QT_TRANSLATE_NOOP("Messages", "Restore the settings area of %1 from %2 to the phone now?"),
    QT_TRANSLATE_NOOP("Messages",
                      "verify failed at byte %1 of the settings area (%2): wrote %3, read %4"),
    QT_TRANSLATE_NOOP("Messages", "verify failed: the phone did not answer within %1 seconds "
                                  "after the update, so it was not read back"),
    // the readers of settings, phone book and hex files
    QT_TRANSLATE_NOOP("Messages", "%1 is invalid! Continue loading?"),
    QT_TRANSLATE_NOOP("Messages", "Parameter is not the right length!"),
    QT_TRANSLATE_NOOP("Messages", "Phone book line \"%1\" is neither a memory nor a number line!"),
    QT_TRANSLATE_NOOP("Messages", "Phone book line \"%1\" names no entry from 1 to 100!"),
    QT_TRANSLATE_NOOP("Messages", "Phone book line \"%1\" %2"),
    QT_TRANSLATE_NOOP("Messages", "is neither a memory nor a number line!"),
    QT_TRANSLATE_NOOP("Messages", "names no entry from 1 to 100!"),
    QT_TRANSLATE_NOOP("Messages", "can not open hex file"),
    QT_TRANSLATE_NOOP("Messages", "damaged hex file %1, line %2: %3"),
    // the converters and image builder
    QT_TRANSLATE_NOOP("Messages", "No data in hex file %1"),
    QT_TRANSLATE_NOOP("Messages", "Not a data word (0x and four hex digits) in %1:"),
    QT_TRANSLATE_NOOP("Messages", "Prompt files not found:"),
    QT_TRANSLATE_NOOP("Messages", "Please input log name"),
    QT_TRANSLATE_NOOP("Messages", "Log name error"),
    QT_TRANSLATE_NOOP("Messages", "Image too small for the logo"),
    QT_TRANSLATE_NOOP("Messages", "Not enough memory"),
    QT_TRANSLATE_NOOP("Messages", "The audio codec could not convert the file"),
    QT_TRANSLATE_NOOP("Messages", "%1 image file %2"),
    QT_TRANSLATE_NOOP("Messages", "can not create"),
    QT_TRANSLATE_NOOP("Messages", "can not write"),
    QT_TRANSLATE_NOOP("Messages", "The build folder %1 is a Windows path: choose a folder of this "
                                  "computer as build folder"),
    // the web page generator
    QT_TRANSLATE_NOOP("Messages", "Please browse for the source file first!"),
    QT_TRANSLATE_NOOP("Messages", "Can not open settings file"),
    QT_TRANSLATE_NOOP("Messages",
                      "Source Html %1 has format error, possibly space after \"name=\" !"),
    QT_TRANSLATE_NOOP("Messages",
                      "Settings Html has format error, possibly space after \"name=\" !"),
    QT_TRANSLATE_NOOP("Messages", "Settings Html line %1 %2: %3"),
    QT_TRANSLATE_NOOP("Messages", "has no section name in [ ]"),
    QT_TRANSLATE_NOOP("Messages", "names a section that is no plain file name"),
    QT_TRANSLATE_NOOP("Messages", "ends a section that did not begin"),
    QT_TRANSLATE_NOOP("Messages", "repeats the section [%1]"),
    // the phone discovery and the audio test's files
    QT_TRANSLATE_NOOP("Messages", "Could not send the discovery request to 224.1.2.5 port %1"),
    QT_TRANSLATE_NOOP("Messages", "Could not listen for answers on UDP port %1"),
    QT_TRANSLATE_NOOP("Messages", "Can not open dst file"),
    QT_TRANSLATE_NOOP("Messages", "Can not write dst file"),
    // the files: destinations, long lines, cut wave files, logos and settings pages
    QT_TRANSLATE_NOOP("Messages", "The destination is the source file %1"),
    QT_TRANSLATE_NOOP("Messages", "%1 line %2 is longer than 1 MiB and was skipped"),
    QT_TRANSLATE_NOOP("Messages",
                      "The data chunk of %1 is cut short: %2 of its %3 bytes were converted"),
    QT_TRANSLATE_NOOP("Messages", "Can not write the logo into %1"),
    QT_TRANSLATE_NOOP("Messages", "Settings Html line %1: section [%2] has no end line"),
    QT_TRANSLATE_NOOP("Messages", "Settings Html line %1 repeats the section [%2]: %3"),
};

// The pattern as an expression: its %1, %2, ... stand for any text.
QRegularExpression PatternExpression(const QString& pattern) {
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    // Anchored at both ends, so that a pattern has to account for the whole text. "Erase sector
    // %1" becomes the fixed words followed by one capture group.
    QString expression = QStringLiteral("^");
    qsizetype at = 0;
    for (auto it = marker.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Escaped, because entries contain characters such as "?", "(" and "[" that have a meaning
        // in an expression.
        expression += QRegularExpression::escape(pattern.mid(at, match.capturedStart() - at));
        // Lazy, so a part ends at the first place where the rest of the pattern fits. It may also
        // be empty.
        expression += QStringLiteral("(.*?)");
        at = match.capturedEnd();
    }
    // The text after the last marker, or the whole pattern when it has none.
    expression += QRegularExpression::escape(pattern.mid(at)) + QStringLiteral("$");
    // Lets a part run over line breaks, which "." would otherwise not match.
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
}

// A part of a message that is itself a text of the catalogue ("can not create" in
// "can not create image file F"), translated; any other part (a file, a number) as it is.
QString TranslatePart(const QString& part) {
    // Entries with a marker are passed over: a part is compared with fixed texts alone and is not
    // taken apart again.
    for (const char* entry : kTexts)
        if (!QString::fromUtf8(entry).contains(u'%') && part == QString::fromUtf8(entry))
            return QCoreApplication::translate("Messages", entry);
    return part;
}

// translated with %1, %2, ... replaced by parts in one pass, so that a part holding "%2"
// stays as it is.
QString FillIn(const QString& translated, const QStringList& parts) {
    QString filled;
    for (qsizetype i = 0; i < translated.size(); ++i) {
        // -1 for a character that is no digit and for the last position, so a lone "%" at the end
        // is copied like other text.
        const int number = i + 1 < translated.size() ? translated[i + 1].digitValue() : -1;
        // A marker without a matching part stays visible as written. With "%2: %1" and the parts
        // "a%2" and "b" the result is "b: a%2"; replacing one marker after the other could also
        // have changed the "%2" inside the first part.
        if (translated[i] == u'%' && number >= 1 && number <= parts.size()) {
            filled += parts[number - 1];
            // Steps over the digit; the loop's own increment then goes on to the character after
            // it.
            ++i;
            continue;
        }
        filled += translated[i];
    }
    return filled;
}

} // namespace

QString TranslateMessage(std::string_view text) {
    // The length is passed along because a string_view need not end in a zero byte.
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (const char* entry : kTexts) {
        const QString pattern = QString::fromUtf8(entry);
        // A fixed text needs a plain comparison, which saves building an expression for it.
        if (!pattern.contains(u'%')) {
            if (pattern == shown)
                return QCoreApplication::translate("Messages", entry);
            continue;
        }
        const QRegularExpressionMatch match = PatternExpression(pattern).match(shown);
        if (!match.hasMatch())
            continue;
        QStringList parts;
        // Group 0 is the whole match, so the parts begin at 1.
        for (int part = 1; part <= match.lastCapturedIndex(); ++part)
            parts << TranslatePart(match.captured(part));
        // The translation may place the markers in another order, since FillIn goes by their
        // digits. Where no translation is installed, translate returns the entry itself and the
        // message comes out in English.
        return FillIn(QCoreApplication::translate("Messages", entry), parts);
    }
    // A text of the catalogue with more after it, as a file name or a list of lines: the
    // longest such text translated, the rest as it is.
    static const QRegularExpression endsInPart(QStringLiteral("%[1-9]$"));
    const char* longest = nullptr;
    QRegularExpressionMatch longestMatch;
    for (const char* entry : kTexts) {
        const QString fixed = QString::fromUtf8(entry);
        // An entry that ends in a marker would already have taken any tail in the first pass.
        // Lengths are those of the English entries with their markers, and of two equally long
        // ones the earlier stays.
        if (fixed.contains(endsInPart) ||
            (longest != nullptr && fixed.size() <= QString::fromUtf8(longest).size()))
            continue;
        // chopped(1) removes the closing "$" so that a last group for the tail can follow. The
        // tail must start with a space or a line break: "Prompt files not found:" matches when a
        // line break and a list come after it, but "Invalid source file" does not match "Invalid
        // source filename".
        const QRegularExpression withMore(PatternExpression(fixed).pattern().chopped(1) +
                                              QStringLiteral("([ \\n].*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
        if (QRegularExpressionMatch match = withMore.match(shown); match.hasMatch()) {
            longest = entry;
            longestMatch = match;
        }
    }
    if (longest != nullptr) {
        QStringList parts;
        // Stops before the last group, which is the tail and no part of the pattern.
        for (int part = 1; part < longestMatch.lastCapturedIndex(); ++part)
            parts << TranslatePart(longestMatch.captured(part));
        // The tail goes back on with its leading space or line break and is not translated.
        return FillIn(QCoreApplication::translate("Messages", longest), parts) +
               longestMatch.captured(longestMatch.lastCapturedIndex());
    }
    // Text unknown to the catalogue is still shown, in the words it came with.
    return shown;
}

// The untranslated entries in table order. The span refers to the static table, so it stays valid
// as long as the program runs.
std::span<const char* const> MessageTexts() {
    return kTexts;
}
