/*
 * makeLibwmfFontDir creates a "fonts" folder inside the given temporary folder and fills it with
 * symbolic links, each named for a URW file and pointing at a Liberation file. liberationSansPath
 * lets a test check that the Liberation fonts are installed before it builds the folder. The links
 * go when the temporary folder is destroyed, so it must outlive every use of the returned path.
 */
#pragma once
// wmf2svg (libwmf) looks for the URW base fonts by file name; a folder of
// links with those names to the Liberation fonts lets it measure text.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testfix {

inline QString liberationSansPath()
{
    return QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
}

inline QString makeLibwmfFontDir(const QTemporaryDir& dir)
{
    const QString liberation = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
    // Each row pairs a URW name with a Liberation name. StandardSymbolsPS has no Liberation match
    // and is pointed at the regular sans face.
    const char* const map[][2] = {
        {"NimbusRoman-Regular", "LiberationSerif-Regular"}, {"NimbusRoman-Italic", "LiberationSerif-Italic"},
        {"NimbusRoman-Bold", "LiberationSerif-Bold"}, {"NimbusRoman-BoldItalic", "LiberationSerif-BoldItalic"},
        {"NimbusSans-Regular", "LiberationSans-Regular"}, {"NimbusSans-Italic", "LiberationSans-Italic"},
        {"NimbusSans-Bold", "LiberationSans-Bold"}, {"NimbusSans-BoldItalic", "LiberationSans-BoldItalic"},
        {"NimbusMonoPS-Regular", "LiberationMono-Regular"}, {"NimbusMonoPS-Italic", "LiberationMono-Italic"},
        {"NimbusMonoPS-Bold", "LiberationMono-Bold"}, {"NimbusMonoPS-BoldItalic", "LiberationMono-BoldItalic"},
        {"StandardSymbolsPS", "LiberationSans-Regular"},
    };
    const QString fonts = dir.filePath(QStringLiteral("fonts"));
    QDir().mkpath(fonts);
    // Each link gets the ".t1" ending of the URW name while its target is the ".ttf" file.
    for (const auto& m : map)
        QFile::link(liberation + QLatin1String(m[1]) + QStringLiteral(".ttf"),
                    fonts + QLatin1Char('/') + QLatin1String(m[0]) + QStringLiteral(".t1"));
    // The returned path is what callers pass to wmf2svg as --wmf-fontdir.
    return fonts;
}

}  // namespace testfix
