#ifndef KVX_IMPORT_READFAULT_H
#define KVX_IMPORT_READFAULT_H

/// The kind of fault that made a spreadsheet read fail, for telling the user in the
/// interface's language; the reader's error text gives the details.
enum class ReadFault {
    /// The content does not follow the file's format, or holds more than an import takes.
    Damaged,
    /// The file cannot be opened or read, or another program holds it for writing.
    Unreadable,
    /// The file is larger than an import reads.
    TooLarge,
    /// A text file that is neither UTF-8 nor code page 1251 text (a zero byte in it).
    NotText,
    /// A cell of the file lies beyond the rows and columns a sheet can have.
    OutsideTheSheet,
};

#endif
