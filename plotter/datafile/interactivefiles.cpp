/*
 * Names the interactive compile's two files from one tag shared by the whole module, so every
 * caller in this process gets the same names until UseInstanceTag changes them.
 */
#include "plotter/datafile/interactivefiles.h"

#include "kit/programdirs.h"

#include <QDir>
#include <QFile>

namespace plot {

namespace {

QString g_tag;

QString inWorkFolder(const QString& extension)
{
    // With tag "2" the data file is "~Kernav-2.da$".
    const QString base = g_tag.isEmpty() ? QStringLiteral("~Kernav") : QStringLiteral("~Kernav-") + g_tag;
    return QDir(kit::TempDir()).filePath(base + extension);
}

}  // namespace

QString InteractiveDataFile()
{
    return inWorkFolder(QStringLiteral(".da$"));
}

QString InteractiveOutputFile()
{
    return inWorkFolder(QStringLiteral(".lp$"));
}

void RemoveInteractiveFiles()
{
    // Only the names of the current tag are removed.
    QFile::remove(InteractiveDataFile());
    QFile::remove(InteractiveOutputFile());
}

void UseInstanceTag(const QString& tag)
{
    g_tag = tag;
}

}  // namespace plot
