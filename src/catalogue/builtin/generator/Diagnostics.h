#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_DIAGNOSTICS_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_DIAGNOSTICS_H

#include <ostream>
#include <string>
#include <vector>

/// The errors found in the data files, each naming its file and line.
class Diagnostics {
public:
    /// Records an error at `line` of `file` (line 0 for the file as a whole).
    void error(const std::string& file, int line, const std::string& message);

    bool hasErrors() const { return !m_errors.empty(); }

    /// Writes one "file:line: error: message" line per error.
    void print(std::ostream& stream) const;

private:
    struct Error {
        std::string file;
        int line;
        std::string message;
    };
    std::vector<Error> m_errors;
};

#endif
