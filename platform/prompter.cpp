/*
 * Keeps the process-wide prompter as a plain pointer that setPrompter swaps, falling back to a
 * single static scripted prompter, and builds the one-button conveniences on message(). It also
 * turns a Windows file-dialog filter into the labels Qt's file dialogs take.
 */
#include "platform/prompter.h"

#include "platform/scriptedprompter.h"

namespace platform {

namespace {
// Not owned; the caller keeps it alive while it is installed, which ScopedPrompter arranges.
Prompter* g_installed = nullptr;

Prompter& fallback()
{
    static ScriptedPrompter quiet(false);
    return quiet;
}
}  // namespace

Prompter& prompter()
{
    return g_installed ? *g_installed : fallback();
}

Prompter* setPrompter(Prompter* p)
{
    Prompter* old = g_installed;
    g_installed = p;
    return old;
}

void Prompter::information(const QString& text, const QString& title)
{
    // The answer to the single Ok button carries nothing and is dropped.
    message(MessageKind::Information, title, text, Buttons::Ok);
}

void Prompter::warning(const QString& text, const QString& title)
{
    message(MessageKind::Warning, title, text, Buttons::Ok);
}

void Prompter::error(const QString& text, const QString& title)
{
    message(MessageKind::Error, title, text, Buttons::Ok);
}

Answer Prompter::ask(const QString& text, Buttons buttons, const QString& title, MessageKind kind)
{
    return message(kind, title, text, buttons);
}

QStringList convertWindowsFilter(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in label and pattern pairs, and a trailing label with no patterns is
    // dropped: "Data (*.dat)|*.dat;*.bin|All (*.*)|*.*" gives "Data (*.dat *.bin)" and "All (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" means every file on Windows, including names without a dot.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        QString label = parts[i];
        // Qt shows the patterns from the parentheses; keep a label that has none.
        if (!label.contains(QLatin1Char('(')))
            label += QStringLiteral(" (") + patterns + QLatin1Char(')');
        else
            label = label.left(label.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
        out << label;
    }
    return out;
}

}  // namespace platform
