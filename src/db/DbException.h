#ifndef KVX_DB_DBEXCEPTION_H
#define KVX_DB_DBEXCEPTION_H

#include <QString>

#include <stdexcept>

/// The error of the database engine that the database layer passes on to its caller: a
/// recordset open that finds no usable database (3420), a move without a current record
/// (3021), a transaction operation that fails (3034 and engine errors), and the file
/// operations of the database life cycle. Every other engine error is turned into a result
/// of 0 and a status by the layer. The number follows the engine error numbers the program
/// knows (3022 duplicate key, 3200 related records exist, 3024 file not found, 3343
/// unrecognised database format...).
class DbException : public std::runtime_error {
public:
    DbException(int number, const QString& text);

    /// The engine error number.
    int number() const { return m_number; }
    QString text() const { return m_text; }

    // Engine error numbers the layer produces and callers test.
    static constexpr int ObjectExists = 3012;
    static constexpr int NoCurrentRecord = 3021;
    static constexpr int DuplicateKey = 3022;
    static constexpr int FileNotFound = 3024;
    static constexpr int DiskFull = 3026;
    static constexpr int ReadOnly = 3027;
    static constexpr int NoTransaction = 3034;
    static constexpr int InvalidPath = 3044;
    static constexpr int FileInUse = 3045;
    /// An existing file the engine cannot open (its permissions, its owner, the disk).
    static constexpr int CannotOpen = 3051;
    /// The engine could not read or write the disk.
    static constexpr int DiskIoError = 3043;
    static constexpr int UnknownField = 3070;
    static constexpr int FieldTooSmall = 3163;
    static constexpr int FieldNotUpdatable = 3164;
    static constexpr int RecordDeleted = 3167;
    static constexpr int RelatedRecordsExist = 3200;
    static constexpr int RelatedRecordRequired = 3201;
    static constexpr int DatabaseExists = 3204;
    static constexpr int Locked = 3218;
    static constexpr int ItemNotFound = 3265;
    static constexpr int FieldInRelation = 3303;
    static constexpr int FieldDefinedTwice = 3191;
    static constexpr int NullNotAllowed = 3314;
    static constexpr int NotADatabase = 3343;
    static constexpr int NumericOverflow = 3349;
    static constexpr int ObjectInvalid = 3420;
    static constexpr int TypeMismatch = 3464;
    static constexpr int UpdateWithoutEdit = 3020;
    static constexpr int SyntaxError = 3075;
    /// The engine refused a statement on this file's schema (a table or column it names is
    /// missing or already there).
    static constexpr int InvalidStatement = 3129;
    static constexpr int OtherError = 3000;

    /// Whether error `number` shows that the database file itself is damaged or does not hold
    /// what its build promises: it is no database, or a table, column or row a statement needs
    /// is missing or breaks a rule of the schema. Every other error (the disk, the memory, a
    /// file another process holds, an error the layer does not know) may pass with the
    /// machine, and the file is not to blame for it.
    static constexpr bool blamesFile(int number)
    {
        switch (number) {
        case NotADatabase:
        case InvalidStatement:
        case UnknownField:
        case ItemNotFound:
        case ObjectExists:
        case FieldDefinedTwice:
        case FieldInRelation:
        case NoCurrentRecord:
        case RecordDeleted:
        case DuplicateKey:
        case NullNotAllowed:
        case FieldTooSmall:
        case RelatedRecordsExist:
        case RelatedRecordRequired:
        case TypeMismatch:
        case NumericOverflow:
            return true;
        default:
            return false;
        }
    }

private:
    int m_number;
    QString m_text;
};

#endif
