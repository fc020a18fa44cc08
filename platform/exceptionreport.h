#pragma once
// Exceptions never cross the event loop: whatever an event handler lets
// through is shown to the user here and the program goes on, as the old
// class library's default exception handler did.

#include <QString>

#include <exception>
#include <functional>

namespace platform {

// Shows the exception. The default shows its text as an error message
// through the installed prompter; a program may install its own reporter
// (for example one that shows numbered errors). nullptr restores the default.
using ExceptionReporter = std::function<void(const std::exception_ptr&)>;
void setExceptionReporter(ExceptionReporter reporter);

void reportException(const std::exception_ptr& e);

// For catch blocks: reports std::current_exception().
void reportCurrentException();

// Runs work; an exception that escapes it is reported and false returned.
// A fault inside the reporter itself is swallowed, so that a broken message
// can never take the program down.
bool runGuarded(const std::function<bool()>& work);

// What the user is told when the memory a piece of work asked for was
// refused (std::bad_alloc): the work stops there.
QString outOfMemoryMessage();

// For the catch around a tool's main: says so on standard error after the
// tool's name, and gives the tool's exit status for it (1).
int outOfMemoryExit(const char* tool);

}  // namespace platform
