#include "platform/SharedLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <string>
#include <vector>

bool CSharedLibrary::Open(const std::string& name, bool global) {
    m_handle = dlopen(name.c_str(), RTLD_NOW | (global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!m_handle)
        m_error = dlerror();
    return m_handle != nullptr;
}

void* CSharedLibrary::Symbol(const char* name) {
    // A null handle is not passed on: dlsym may take it as a search of the whole program.
    void* symbol = m_handle ? dlsym(m_handle, name) : nullptr;
    if (!symbol && m_error.empty())
        m_error = std::string("no function ") + name + " in the library";
    return symbol;
}

void KeepLoadedLibraries() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* names) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // Opened again without loading, never to be unloaded; the handle adds nothing to keep.
    for (const std::string& name : loaded)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
