/*
 * Keeps run-wide memory of settings-save failures in two file-scope variables. g_said makes the
 * save-failure warning appear at most once, and SaveSettingsOrSay routes a thrown base::IoError
 * into that warning. g_leftOutSaid records settings-file and path pairs already reported as left
 * out. ForgetSettingsNotSaved resets both for a new run.
 */
#include "kit/settingssave.h"

#include "base/error.h"
#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QSet>

namespace kit {

namespace {

bool g_said = false;
QSet<QString> g_leftOutSaid;

}  // namespace

void SaySettingsNotSaved(const base::IoError& error)
{
    if (g_said)
        return;
    g_said = true;
    platform::prompter().warning(QStringLiteral("The settings cannot be saved: %1\r\rThe program works on with the "
                                                "settings it holds; changes to them last until it ends.")
                                     .arg(error.message()));
}

bool SaveSettingsOrSay(const std::function<void()>& save)
{
    try {
        save();
        return true;
    } catch (const base::IoError& e) {
        SaySettingsNotSaved(e);
        return false;
    }
}

void ForgetSettingsNotSaved()
{
    g_said = false;
    g_leftOutSaid.clear();
}

QString SettingsPathRefusal(const QString& path, qsizetype maxChars, const QString& settingsFile)
{
    QString why;
    // The code-page test comes first, so a path that is both too long and not representable is
    // reported for the character. The quoted text spans the length the code-page helper reports
    // from that position.
    if (const qsizetype at = platform::indexOfNonWindows1252(path); at >= 0)
        why = QStringLiteral("holds the character \"%1\", which the settings file %2 cannot hold: its texts hold only "
                             "the characters of the Windows-1252 code page.")
                  .arg(path.mid(at, platform::lengthOfNonWindows1252(path)), settingsFile);
    else if (path.size() > maxChars)
        why = QStringLiteral("is longer than the settings file %1 can hold (%2 characters).")
                  .arg(settingsFile)
                  .arg(maxChars);
    else
        return QString();
    return QStringLiteral("The path %1 %2 It is not kept there, and the next start will not offer it.").arg(path, why);
}

bool FirstTimeLeftOut(const QString& settingsFile, const QString& path)
{
    // The NUL separator keeps pairs like ("a", "bc") and ("ab", "c") apart as keys.
    const QString key = settingsFile + QChar(0) + path;
    if (g_leftOutSaid.contains(key))
        return false;
    g_leftOutSaid.insert(key);
    return true;
}

}  // namespace kit
