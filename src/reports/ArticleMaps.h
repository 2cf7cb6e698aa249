#ifndef KVX_REPORTS_ARTICLEMAPS_H
#define KVX_REPORTS_ARTICLEMAPS_H

#include "db/CDatabaseId.h"
#include "platform/Cp1251Order.h"

#include <QString>

#include <map>

/// The maps that carry counted articles from the collector (`CDRNMapProcessor`) to the row
/// generator (`CDRNReportGenerator`). The caller owns them; the collector only inserts keys
/// (with quantity 0) and adds to quantities, so equal articles of one transit, and of every
/// transit run through the same maps, make one row. Text keys (`ArticleKey`) are ordered as
/// their bytes in code page 1251.

/// Pieces per article key.
using ArticleMap = std::map<QString, long, Cp1251Less>;
/// Metres of strip per article key.
using StripMap = std::map<QString, double, Cp1251Less>;

/// The key of one sealing-module row. Only module id, EMC flag and Ex flag order it; a key
/// equal in those keeps the other fields it was first inserted with.
struct ModuleArticleKey {
    /// The catalogue's sealing module.
    CDatabaseId moduleId;
    /// The transit's product filter asks for Ex products.
    bool ex = false;
    /// The filter asks for EMC products.
    bool emc = false;
    QString articleNumber;
    /// Kilograms, of one module.
    double unitWeight = 0.0;
    /// The filter prefers local products.
    bool local = false;
    /// The transit's language is Russian.
    bool russian = false;
};

/// Module id, then EMC flag, then Ex flag, false before true.
struct ModuleArticleKeyLess {
    bool operator()(const ModuleArticleKey& left, const ModuleArticleKey& right) const
    {
        if (left.moduleId.GetValue() != right.moduleId.GetValue())
            return left.moduleId.GetValue() < right.moduleId.GetValue();
        if (left.emc != right.emc)
            return !left.emc;
        return !left.ex && right.ex;
    }
};

/// Pieces per module key.
using ModuleArticleMap = std::map<ModuleArticleKey, long, ModuleArticleKeyLess>;

#endif
