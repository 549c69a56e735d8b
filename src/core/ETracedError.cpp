// The program's own exceptions and their call stacks.
#include "core/ETracedError.h"

// The stack is captured while the object is built, which is at the raise site, not where it is
// caught.
ETracedError::ETracedError(const std::string &message)
    : std::runtime_error(message), raiseStack_(CaptureStack(1))
{
}

TStackAddresses RaiseStackOf(std::exception_ptr exception)
{
    if (!exception)
        return {};
    // Rethrowing lets the catch clauses test the stored type; any other exception gives an empty
    // stack.
    try {
        std::rethrow_exception(exception);
    } catch (const ETracedError &error) {
        return error.RaiseStack();
    } catch (...) {
        return {};
    }
}
