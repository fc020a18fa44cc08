/*
 * Turns any exception that reaches the top into at most one message at a time. reportException
 * drops null pointers and base::Error objects already shown, guards against re-entry with a flag,
 * then runs the installed reporter or the default one. The default rethrows the exception to pick
 * a text by its type and shows it through the prompter. runGuarded and reportCurrentException both
 * feed this same path.
 */
#include "platform/exceptionreport.h"

#include "base/error.h"
#include "platform/prompter.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <new>

namespace platform {

namespace {

ExceptionReporter& installed()
{
    // A function-local static is built on first use, so a reporter can be installed from any
    // static initializer without depending on construction order.
    static ExceptionReporter r;
    return r;
}

void showDefault(const std::exception_ptr& e)
{
    QString text;
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        text = outOfMemoryMessage();
    } catch (const std::exception& ex) {
        text = QString::fromUtf8(ex.what());
    } catch (...) {
        text = QStringLiteral("An unknown error occurred.");
    }
    // An exception whose what() is empty still gets a readable text rather than a blank box.
    if (text.isEmpty())
        text = QStringLiteral("An unknown error occurred.");
    prompter().error(text, QCoreApplication::applicationName());
}

// A handler that throws again while its message is up (a paint handler
// repainting behind the box) would stack boxes without end; one at a time.
bool g_reporting = false;

}  // namespace

void setExceptionReporter(ExceptionReporter reporter)
{
    installed() = std::move(reporter);
}

namespace {

bool alreadyShown(const std::exception_ptr& e)
{
    try {
        // Rethrowing is the only way to test the type held in an exception_ptr; any other type
        // counts as not yet shown.
        std::rethrow_exception(e);
    } catch (const base::Error& ex) {
        return ex.shown();
    } catch (...) {
    }
    return false;
}

}  // namespace

void reportException(const std::exception_ptr& e)
{
    if (!e || alreadyShown(e))
        return;
    if (g_reporting) {
        qWarning("Exception while another one is being reported; not shown.");
        return;
    }
    g_reporting = true;
    // The catch below guarantees that the flag is cleared, so one reporter that throws does not
    // silence every later report.
    try {
        if (installed())
            installed()(e);
        else
            showDefault(e);
    } catch (...) {
        qWarning("The exception reporter failed.");
    }
    g_reporting = false;
}

QString outOfMemoryMessage()
{
    return QStringLiteral("Out of memory: the system refused the memory this work needs, and it was stopped.");
}

int outOfMemoryExit(const char* tool)
{
    // Nothing that allocates: the memory has just run out.
    std::fputs(tool, stderr);
    std::fputs(": Out of memory: the system refused the memory this work needs, and it was stopped.\n", stderr);
    return 1;
}

void reportCurrentException()
{
    reportException(std::current_exception());
}

bool runGuarded(const std::function<bool()>& work)
{
    try {
        return work();
    } catch (...) {
        reportCurrentException();
    }
    // Reached only after an exception was reported, so callers see false both for failed work and
    // for work that threw.
    return false;
}

}  // namespace platform
