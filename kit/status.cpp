/*
 * Runs the status-window protocol over one installed StatusSink pointer and two pieces of
 * file-scope state. g_cancelRequested is set by the Cancel button and consumed by CheckCancel.
 * g_lines counts lines since the last clear. Every entry point checks the sink pointer first, so
 * calls without a sink do nothing. ResetStatus clears both counters when a new window starts.
 */
#include "kit/status.h"

#include "platform/prompter.h"

#include <QFile>
#include <cmath>
#include <limits>

namespace kit {

namespace {

StatusSink* g_sink = nullptr;
bool g_cancelRequested = false;
int g_lines = 0;

// Free memory in kilobytes, for the caption of the tall window.
qint64 freeKilobytes()
{
    // The value read is in kilobytes. The result is 0 when the file cannot be opened or holds no
    // such line.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = meminfo.read(8192).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("MemAvailable:"))
            return line.mid(13).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

int percentOf(double fraction)
{
    // For example, 0.456 gives 46 and NaN gives 0. Values beyond int are clamped so that the
    // conversion stays defined.
    const double p = std::nearbyint(fraction * 100.0);
    if (std::isnan(p))
        return 0;
    if (p >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (p <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(p);
}

}  // namespace

void SetStatusSink(StatusSink* sink)
{
    g_sink = sink;
}

StatusSink* StatusSinkInstalled()
{
    return g_sink;
}

void ResetStatus()
{
    g_cancelRequested = false;
    g_lines = 0;
}

void WriteStatusLine(const QString& text)
{
    if (!g_sink)
        return;
    g_sink->showWindow();
    // The line that overflows the count clears the list and is then appended with the count at 0,
    // so after the first clear each list holds up to 51 lines.
    if (++g_lines > StatusMaxLines) {
        g_sink->clearLines();
        g_lines = 0;
    }
    QString caption = QStringLiteral("Processing");
    if (g_sink->isLarge()) {
        // The second field in the parentheses has never carried anything.
        caption += QStringLiteral(" (%1,)").arg(QString::number(double(freeKilobytes()) / 1000.0, 'f', 1));
    }
    g_sink->setCaption(caption);
    g_sink->appendLine(text);
}

void ShowProgress(double fraction)
{
    if (!g_sink)
        return;
    g_sink->processEvents();
    // The events may have closed the window for good.
    if (!g_sink)
        return;
    g_sink->showWindow();
    g_sink->setGauge(percentOf(fraction));
}

bool CheckCancel()
{
    if (!g_cancelRequested)
        return false;
    const platform::Answer a = platform::prompter().ask(
        QStringLiteral("Are you sure that you want to cancel the current operation?"), platform::Buttons::YesNo,
        QStringLiteral("Cancellation Confirmation"), platform::MessageKind::Error);
    // The request is consumed on either answer; after No, the operation goes on and a later Cancel
    // press asks again.
    g_cancelRequested = false;
    if (a == platform::Answer::Yes) {
        HideStatus();
        platform::prompter().setBusy(false);
        return true;
    }
    return false;
}

void HideStatus()
{
    if (g_sink) {
        g_sink->clearLines();
        g_sink->hideWindow();
    }
    platform::prompter().setBusy(false);
}

void CancelButtonClick()
{
    g_cancelRequested = true;
    platform::prompter().setBusy(false);
    if (g_sink)
        g_sink->hideWindow();
}

bool CancelRequested()
{
    return g_cancelRequested;
}

void SetCancelRequested(bool requested)
{
    g_cancelRequested = requested;
}

}  // namespace kit
