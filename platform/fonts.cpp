#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

const QString SansFamily = QStringLiteral("Liberation Sans");

// Faces that are sets of symbols under their own names: text written in them
// means the symbols, whatever the font system finds for the name.
bool isSymbolFace(const QString& key)
{
    static const QStringList faces = {
        QStringLiteral("symbol"),      QStringLiteral("wingdings"), QStringLiteral("wingdings 2"),
        QStringLiteral("wingdings 3"), QStringLiteral("webdings"),  QStringLiteral("marlett"),
    };
    return faces.contains(key);
}

// The font system answers a name it does not have with its nearest match,
// which for some names (fontconfig takes "Impact" for a fantasy face) is a
// dingbat font: letters would come out as stars and arrows. A face that
// asks for ordinary characters gets the sans face instead.
bool resolvesToSymbolFont(const QString& face)
{
    if (!qGuiApp || QFontDatabase::hasFamily(face))
        return false;
    QFont probe(face);
    probe.setStyleStrategy(QFont::PreferOutline);
    return QFontDatabase::writingSystems(QFontInfo(probe).family()).contains(QFontDatabase::Symbol);
}

}  // namespace

QString substituteFontFamily(const QString& windowsFace, int charSet)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("system"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("small fonts"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("ms serif"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("fixedsys"), QStringLiteral("Liberation Mono")},
    };
    const QString key = windowsFace.trimmed().toLower();
    if (key.isEmpty())
        return SansFamily;
    if (const auto it = map.constFind(key); it != map.constEnd())
        return *it;
    const QString face = windowsFace.trimmed();
    if (charSet != SymbolCharSet && !isSymbolFace(key) && resolvesToSymbolFont(face))
        return SansFamily;
    return face;
}

int fontHeightForPoints(int points, int dpi)
{
    return -int(std::lround(double(points) * dpi / 72.0));
}

int boundedFontHeight(int height, int dpi)
{
    const int limit = std::max(1, -fontHeightForPoints(MaxFontPoints, std::max(1, dpi)));
    return std::clamp(height, -limit, limit);
}

int pointsForFontHeight(int height, int dpi)
{
    if (dpi <= 0)
        return 0;
    return int(std::lround(std::abs(double(height)) * 72.0 / dpi));
}

int screenPixelsPerInch()
{
    if (qGuiApp) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            const int dpi = int(std::lround(s->logicalDotsPerInchY()));
            if (dpi > 0)
                return dpi;
        }
    }
    return 96;
}

QFont toQFont(const Font& f, const QPaintDevice* device)
{
    return toQFont(f, device ? device->logicalDpiY() : screenPixelsPerInch());
}

QFont toQFont(const Font& f, int dpi)
{
    QFont q(substituteFontFamily(f.face, f.charSet));
    q.setStyleStrategy(QFont::PreferOutline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setWeight(QFont::Weight(f.weight <= 0 ? 400 : std::clamp(f.weight, 1, 1000)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    q.setKerning(false);

    int height = f.height == 0 ? fontHeightForPoints(12, dpi) : f.height;
    if (height < 0) {
        q.setPixelSize(std::max(1, -height));
    } else {
        // Positive: the cell height. Find the em size whose ascent + descent
        // is that height, from the font's own proportions.
        q.setPixelSize(std::max(1, height));
        const QFontMetricsF m(q);
        const double cell = m.ascent() + m.descent();
        if (cell > 0)
            q.setPixelSize(std::max(1, int(std::lround(height * height / cell))));
    }
    if (f.width > 0) {
        // Average character width asked for: stretch the font to it.
        const QFontMetricsF m(q);
        const double natural = m.averageCharWidth();
        if (natural > 0)
            q.setStretch(std::clamp(int(std::lround(f.width * 100.0 / natural)), 1, 4000));
    }
    return q;
}

void applyFontStyle(Font& font, int style)
{
    font.weight = (style & 1) ? 700 : 400;
    font.italic = (style & 2) != 0;
    font.underline = (style & 4) != 0;
    font.strikeOut = (style & 8) != 0;
}

int fontStyleBits(const Font& font)
{
    return (font.weight >= 700 ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) | (font.strikeOut ? 8 : 0);
}

FontMetrics canvasFontMetrics(const QFont& f, const QFontMetrics& fm)
{
    FontMetrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - f.pixelSize());
    m.externalLeading = std::max(0, fm.leading());
    m.aveCharWidth = fm.averageCharWidth();
    m.maxCharWidth = fm.maxWidth();
    return m;
}

}  // namespace platform
