#ifndef KVX_CATALOGUE_BUILTIN_CONFIGARTICLEENTRY_H
#define KVX_CATALOGUE_BUILTIN_CONFIGARTICLEENTRY_H

/// An article entry of a standard configuration: UTF-8 constants, each may be null; an entry
/// whose two texts are both null ends the list.
struct ConfigArticleEntry {
    const char* Name;
    const char* ExName;
};

#endif
