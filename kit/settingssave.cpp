#include "kit/settingssave.h"

#include "base/error.h"
#include "platform/prompter.h"

namespace kit {

namespace {

bool g_said = false;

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
}

}  // namespace kit
