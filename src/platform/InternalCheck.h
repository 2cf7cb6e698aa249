#ifndef KVX_PLATFORM_INTERNALCHECK_H
#define KVX_PLATFORM_INTERNALCHECK_H

#include <functional>
#include <string>
#include <vector>

/// The one reporter of failed internal checks (broken invariants, misuse of an interface by
/// our own code). A report never aborts: the caller goes on with the result its contract
/// gives for the bad case. By default each failure is written as one line to stderr; tests
/// observe failures with `InternalCheck::Capture`.
class InternalCheck {
public:
    /// One failed check: the condition as written, the source file (from "src/" on) and line.
    struct Failure {
        std::string condition;
        std::string file;
        int line = 0;
    };

    using Handler = std::function<void(const Failure&)>;

    /// Hands the failure to the installed handler. Safe from any thread; reports are serialised.
    static void report(const char* condition, const char* file, int line);

    /// Installs `handler` for the whole process and returns the previous one; an empty handler
    /// restores the default. A handler must not report failures itself.
    static Handler setHandler(Handler handler);

    /// Collects every failure reported while it lives (from any thread) instead of passing it
    /// on, then reinstates the handler that was installed before it.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<Failure> failures() const;

    private:
        std::vector<Failure> m_failures;
        Handler m_previous;
    };
};

/// Evaluates `condition`; when it is false, reports it through `InternalCheck` and yields
/// false, so that the caller can take its fallback path:
/// `if (!KVX_CHECK(index < count)) return RVector::Invalid;`
#define KVX_CHECK(condition)                                                                       \
    (static_cast<bool>(condition)                                                                  \
            ? true                                                                                 \
            : (InternalCheck::report(#condition, __FILE__, __LINE__), false))

#endif
