/*
 * Collects errors in the order they are reported and prints them in that order, so checks can go
 * on after a failure.
 */
#include "catalogue/builtin/generator/Diagnostics.h"

void Diagnostics::error(const std::string& file, int line, const std::string& message)
{
    m_errors.push_back({ file, line, message });
}

void Diagnostics::print(std::ostream& stream) const
{
    for (const Error& error : m_errors)
        stream << error.file << ':' << error.line << ": error: " << error.message << '\n';
}
