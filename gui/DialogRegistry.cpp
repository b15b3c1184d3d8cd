#include "gui/DialogRegistry.h"

#include "res/DialogTemplate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int RegisteredDialog::Id() const {
    return dialogTemplate->id;
}

void CDialogRegistry::Add(const RegisteredDialog& dialog) {
    auto at = std::lower_bound(
        m_dialogs.begin(), m_dialogs.end(), dialog.Id(),
        [](const RegisteredDialog& registered, int id) { return registered.Id() < id; });
    // lower_bound gives the first entry whose number is not smaller, so a duplicate can only be
    // here.
    if (at != m_dialogs.end() && at->Id() == dialog.Id()) {
        std::fprintf(stderr, "VorTool: dialogs \"%s\" and \"%s\" share the number %d\n", at->name,
                     dialog.name, dialog.Id());
        std::abort();
    }
    m_dialogs.insert(at, dialog);
}

const RegisteredDialog* CDialogRegistry::Find(int id) const {
    auto at = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                           [id](const RegisteredDialog& dialog) { return dialog.Id() == id; });
    // The pointer leads into the vector, so a later Add can invalidate it.
    return at == m_dialogs.end() ? nullptr : &*at;
}

std::string CDialogRegistry::NumberList() const {
    std::string list;
    for (size_t first = 0; first < m_dialogs.size();) {
        size_t last = first;
        while (last + 1 < m_dialogs.size() && m_dialogs[last + 1].Id() == m_dialogs[last].Id() + 1)
            ++last;
        if (!list.empty())
            list += ", ";
        list += std::to_string(m_dialogs[first].Id());
        // 102 and 103 differ by 1, so each is listed alone; 145 to 151 is written as one range and
        // skipped whole.
        if (last - first >= 2) {
            list += " to " + std::to_string(m_dialogs[last].Id());
            first = last + 1;
        } else {
            ++first;
        }
    }
    return list;
}
