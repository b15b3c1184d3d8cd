// The drop-down lists of the protocol settings dialogs. A list either has one set of
// entries for both languages (DTMF, service type: always filled) or an English and a
// Chinese version with the same entries in the same order (filled only when the dialog
// knows its language). Entries are UTF-8.
#pragma once

#include <span>

struct ChoiceList {
    std::span<const char* const> english;
    std::span<const char* const> chinese; // empty: english serves both languages
};

// One list of a dialog: the control it fills.
struct DialogList {
    int id;
    const ChoiceList& list;
};

// The lists of each dialog.
std::span<const DialogList> H323Lists();
std::span<const DialogList> SipLists();
std::span<const DialogList> MgcpLists();
std::span<const DialogList> Iax2Lists();
std::span<const DialogList> Net2PhoneLists();
std::span<const DialogList> WpLists();
std::span<const DialogList> EpnLists();
