/*
 * Sends each failed check to one process-wide handler, or to stderr while that handler is empty.
 * Reporting and swapping handlers take the same mutex, so a handler is never replaced while it
 * runs. Captures restore what they found, so nested ones must end in reverse order of their
 * creation.
 */
#include "platform/InternalCheck.h"

#include <cstdio>
#include <mutex>
#include <string_view>

namespace {

std::mutex& handlerMutex()
{
    static std::mutex mutex;
    return mutex;
}

InternalCheck::Handler& installedHandler()
{
    static InternalCheck::Handler handler;
    return handler;
}

void writeToStderr(const InternalCheck::Failure& failure)
{
    std::fprintf(stderr, "Internal check failed: %s (%s:%d)\n", failure.condition.c_str(),
        failure.file.c_str(), failure.line);
}

// "/home/x/kvx/src/cad/shapes/RPolyline.cpp" reads better as "cad/shapes/RPolyline.cpp".
std::string sourcePath(std::string_view file)
{
    // The last "src/" counts: "/src/kvx/src/cad/A.cpp" gives "cad/A.cpp".
    const std::size_t src = file.rfind("src/");
    return std::string(src == std::string_view::npos ? file : file.substr(src + 4));
}

} // namespace

void InternalCheck::report(const char* condition, const char* file, int line)
{
    const Failure failure { condition ? condition : "", sourcePath(file ? file : ""), line };
    const std::lock_guard<std::mutex> lock(handlerMutex());
    // The handler runs with the non-recursive mutex held, so one that calls report() or
    // setHandler() would deadlock.
    if (installedHandler())
        installedHandler()(failure);
    else
        writeToStderr(failure);
}

InternalCheck::Handler InternalCheck::setHandler(Handler handler)
{
    const std::lock_guard<std::mutex> lock(handlerMutex());
    Handler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

InternalCheck::Capture::Capture()
{
    // Reports run under the handler lock, so appending needs no lock of its own.
    m_previous = setHandler([this](const Failure& failure) { m_failures.push_back(failure); });
}

InternalCheck::Capture::~Capture()
{
    // Taking the lock here waits for a running report, so none can still append once m_failures is
    // destroyed.
    setHandler(std::move(m_previous));
}

std::vector<InternalCheck::Failure> InternalCheck::Capture::failures() const
{
    const std::lock_guard<std::mutex> lock(handlerMutex());
    return m_failures;
}
