/*
 * Checks that a new CJBSArticle is empty, that suffixes are added to the article text and that a
 * negative second material id counts as not valid.
 */
#include "model/CJBSArticle.h"

#include <gtest/gtest.h>

TEST(CJBSArticle, StartsEmptyAndAppendsSuffixes)
{
    CJBSArticle article;
    EXPECT_TRUE(article.IsArticleEmpty());
    EXPECT_TRUE(article.GetName().isEmpty());
    EXPECT_TRUE(article.GetArticle().isEmpty());
    EXPECT_FALSE(article.GetSecondMaterialId().IsValid());

    // Appending an empty string leaves the article as it is, both when it is empty and when it has
    // text.
    article.AppendToArticle(QString());
    EXPECT_TRUE(article.IsArticleEmpty());
    // A suffix needs no article before it and then becomes the whole text.
    article.AppendToArticle(QStringLiteral("-EX"));
    EXPECT_EQ(article.GetArticle(), QStringLiteral("-EX"));

    article.SetArticle(QStringLiteral("A-100"));
    article.AppendToArticle(QString());
    EXPECT_EQ(article.GetArticle(), QStringLiteral("A-100"));
    article.AppendToArticle(QStringLiteral("/2"));
    EXPECT_EQ(article.GetArticle(), QStringLiteral("A-100/2"));

    article.SetSecondMaterialId(CDatabaseId(-3));
    EXPECT_FALSE(article.GetSecondMaterialId().IsValid());
    article.SetSecondMaterialId(CDatabaseId(8));
    EXPECT_EQ(article.GetSecondMaterialId().GetValue(), 8);
}
