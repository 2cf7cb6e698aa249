#ifndef KVX_MODEL_CJBSARTICLE_H
#define KVX_MODEL_CJBSARTICLE_H

#include "db/CDatabaseId.h"

#include <QString>

#include <utility>

/// The result of one article lookup: the article number and name of a product as the
/// specification shows them, and the second material of the row that was found.
class CJBSArticle {
public:
    CJBSArticle() = default;
    virtual ~CJBSArticle() = default;

    QString GetName() const { return m_name; }
    void SetName(QString name) { m_name = std::move(name); }

    QString GetArticle() const { return m_article; }
    void SetArticle(QString article) { m_article = std::move(article); }
    void AppendToArticle(QString suffix) { m_article += suffix; }
    bool IsArticleEmpty() const { return m_article.isEmpty(); }

    CDatabaseId GetSecondMaterialId() const { return m_secondMaterialId; }
    void SetSecondMaterialId(CDatabaseId id) { m_secondMaterialId = id; }

private:
    QString m_name;
    QString m_article;
    CDatabaseId m_secondMaterialId;
};

#endif
