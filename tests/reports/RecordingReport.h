#ifndef KVX_TESTS_REPORTS_RECORDINGREPORT_H
#define KVX_TESTS_REPORTS_RECORDINGREPORT_H

#include "model/CJBSReportObserver.h"
#include "reports/CCommonReport.h"

#include <QString>
#include <QStringList>

/// A row sink that records each row as its first column texts (four unless asked for more)
/// joined by "|", and each separator as "--". Like the printed sink it keeps the texts after a
/// row.
class RecordingSink : public CCommonReport {
public:
    explicit RecordingSink(int recordedColumns = 4) : m_recordedColumns(recordedColumns) {}

    void WriteRow(int draw) override
    {
        QStringList row;
        for (int i = 0; i < m_recordedColumns; ++i)
            row << columns[i];
        lines << row.join(QLatin1Char('|'));
        draws << draw;
    }
    void WriteSeparator(int draw) override
    {
        lines << QStringLiteral("--");
        draws << draw;
    }

    QStringList lines;
    QList<int> draws;

private:
    int m_recordedColumns;
};

/// An observer that records each call as its operation and arguments joined by "|".
class RecordingObserver : public CJBSReportObserver {
public:
    void OnFrame(CDatabaseId id, QString name, long quantity, double weight) override
    {
        add("frame", id.GetValue(), name, quantity, weight);
    }
    void OnComprUnit(CDatabaseId id, QString name, long quantity, double weight) override
    {
        add("unit", id.GetValue(), name, quantity, weight);
    }
    void OnStayplate(long kind, QString name, long quantity, double weight) override
    {
        add("stayplate", kind, name, quantity, weight);
    }
    void OnCoverPlate(CDatabaseId id, QString name, long quantity) override
    {
        calls << QStringLiteral("cover|%1|%2|%3").arg(id.GetValue()).arg(name).arg(quantity);
    }
    void OnModule(CDatabaseId id, QString name, long quantity, double weight) override
    {
        add("module", id.GetValue(), name, quantity, weight);
    }
    void OnStandardConfig(CDatabaseId id, QString name, long quantity, double weight) override
    {
        add("config", id.GetValue(), name, quantity, weight);
    }
    void OnSleeve(CDatabaseId id, QString name, long quantity, double weight) override
    {
        add("sleeve", id.GetValue(), name, quantity, weight);
    }
    void OnStrip(QString name, double length) override
    {
        calls << QStringLiteral("strip|%1|%2").arg(name).arg(length, 0, 'g', 6);
    }

    /// Weights and lengths with six significant digits.
    QStringList calls;

private:
    void add(const char* kind, long id, const QString& name, long quantity, double weight)
    {
        calls << QStringLiteral("%1|%2|%3|%4|%5").arg(QLatin1String(kind)).arg(id).arg(name).arg(quantity).arg(weight, 0, 'g', 6);
    }
};

#endif
