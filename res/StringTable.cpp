/*
 * Looks up a string number in a small table and has Qt translate the English text found there.
 */
#include "res/StringTable.h"

#include <QCoreApplication>

namespace {

struct StringEntry {
    int id;
    const char* text;
};

// The context "StringTable" must be the one that LoadString passes to translate. The search stops
// at the first match, so a second entry with the same id would never be found.
constexpr StringEntry kStrings[] = {
    {IDS_WAIT, QT_TRANSLATE_NOOP("StringTable", "Wait...")},
    {IDS_START_DEBUG, QT_TRANSLATE_NOOP("StringTable", "Start Debug")},
    {IDS_STOP_DEBUG, QT_TRANSLATE_NOOP("StringTable", "Stop Debug")},
    {IDS_START_UDP_AUDIO, QT_TRANSLATE_NOOP("StringTable", "Start Udp Audio")},
    {IDS_STOP_UDP_AUDIO, QT_TRANSLATE_NOOP("StringTable", "Stop Udp Audio")},
    {IDS_START_SIMULATION, QT_TRANSLATE_NOOP("StringTable", "Start Simulation ...")},
    {IDS_STOP_SIMULATION, QT_TRANSLATE_NOOP("StringTable", "Stop Simulation ...")},
    {IDS_START_RECV_PACKET, QT_TRANSLATE_NOOP("StringTable", "Start Recv Packet")},
    {IDS_STOP_RECV_PACKET, QT_TRANSLATE_NOOP("StringTable", "Stop Recv Packet")},
};

} // namespace

const char* StringResource(int id) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == id)
            return entry.text;
    }
    return nullptr;
}

QString LoadString(int id) {
    const char* text = StringResource(id);
    // The null test keeps an unknown id away from translate and yields a null QString.
    return text ? QCoreApplication::translate("StringTable", text) : QString();
}
