#ifndef KVX_CATALOGUE_BUILTIN_COMPRUNITARTICLE_H
#define KVX_CATALOGUE_BUILTIN_COMPRUNITARTICLE_H

#include <cstdint>

/// One article entry of a compression unit: the plain, Ex, ES and ES-Ex numbers and names
/// (UTF-8 constants, each may be null) and the material it is for. An entry whose `Name` and
/// `ExName` are both null ends the list.
struct ComprUnitArticle {
    const char* Name;
    const char* NameEnu;
    const char* ArticleLocal;
    const char* NameLocal;
    const char* ExName;
    const char* ExNameEnu;
    const char* ExArticleLocal;
    const char* ExNameLocal;
    const char* ESArticleEnu;
    const char* ESNameEnu;
    const char* ESArticleLocal;
    const char* ESNameLocal;
    const char* ESExArticleEnu;
    const char* ESExNameEnu;
    const char* ESExArticleLocal;
    const char* ESExNameLocal;
    /// 0 or below for any material.
    std::int32_t MaterialId;
};

#endif
