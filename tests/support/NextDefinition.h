#ifndef KVX_TESTS_SUPPORT_NEXTDEFINITION_H
#define KVX_TESTS_SUPPORT_NEXTDEFINITION_H

#include <dlfcn.h>

/// The definition of the C library's function `name` that comes after the test program's own
/// one, which stands in for it: the stand-in calls it to do the real work. Each stand-in keeps
/// what it found, as a static of its own.
template <class Function> Function nextDefinition(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

#endif
