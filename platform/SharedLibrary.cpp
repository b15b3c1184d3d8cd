/*
 * Wraps dlopen and dlsym and keeps a message for a failure.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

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
