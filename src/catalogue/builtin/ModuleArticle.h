#ifndef KVX_CATALOGUE_BUILTIN_MODULEARTICLE_H
#define KVX_CATALOGUE_BUILTIN_MODULEARTICLE_H

/// One article entry of a sealing module: UTF-8 constants; an entry whose `Name` and `ExName`
/// are both null ends the list.
struct ModuleArticle {
    const char* Name;
    const char* NameEnu;
    const char* ArticleLocal;
    const char* NameLocal;
    const char* ExName;
    const char* ExNameEnu;
    const char* ExArticleLocal;
    const char* ExNameLocal;
};

#endif
