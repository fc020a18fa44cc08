/*
 * Fills a file dialog request, asks the prompter for a save name and turns the answer into an
 * absolute path with an extension.
 */
#include "platform/savename.h"

#include "platform/filenames.h"
#include "platform/prompter.h"

#include <QFileInfo>

namespace platform {

std::optional<QString> askSaveName(const QString& title, const QString& filter, const QString& extension,
                                   const QString& initialName, const QString& initialDir)
{
    FileDialogRequest req;
    req.title = title;
    req.initialDir = initialDir;
    req.filter = filter;
    req.initialName = initialName;
    req.defaultExtension = extension;
    req.mustExist = false;
    req.overwritePrompt = true;
    const std::optional<QString> chosen = prompter().saveFileName(req);
    // An empty name counts as Cancel.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    const QString name = absoluteFileName(*chosen);
    // Any suffix is kept as typed: with extension "pdf", "plan" becomes "plan.pdf" but "plan.txt"
    // stays.
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + extension : name;
}

}  // namespace platform
