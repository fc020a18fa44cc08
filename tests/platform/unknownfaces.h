#pragma once
// Text in faces the font system does not have. Which font it then offers
// depends on the machine (fontconfig answers "Impact" with a dingbat font
// where the URW fonts are installed, with a sans font elsewhere), so the
// tests also make a face of their own that the font system takes for the
// machine's symbol font, where the machine has one.

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

namespace testfix {

// A family of this machine's fonts that holds symbols rather than letters
// (its name without the foundry), empty when there is none.
inline QString installedSymbolFamily()
{
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            return family.section(QStringLiteral(" ["), 0, 0);
    return QString();
}

// A made-up face that the font system answers with the symbol font, for as
// long as the object lives. valid() is false on a machine without one.
class FaceOfSymbols {
public:
    explicit FaceOfSymbols(const QString& face) : m_face(face), m_family(installedSymbolFamily())
    {
        if (!m_family.isEmpty())
            QFont::insertSubstitution(m_face, m_family);
    }
    ~FaceOfSymbols()
    {
        if (!m_family.isEmpty())
            QFont::removeSubstitutions(m_face);
    }
    FaceOfSymbols(const FaceOfSymbols&) = delete;
    FaceOfSymbols& operator=(const FaceOfSymbols&) = delete;
    bool valid() const { return !m_family.isEmpty(); }
    const QString& face() const { return m_face; }

private:
    QString m_face, m_family;
};

struct Ink {
    int pixels = 0;
    QRect box;
};

// The non-white pixels of the area and their bounding box.
inline Ink inkOf(const QImage& image, const QRect& area)
{
    Ink ink;
    int l = area.right() + 1, t = area.bottom() + 1, r = -1, b = -1;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++ink.pixels;
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    if (r >= 0)
        ink.box = QRect(QPoint(l, t), QPoint(r, b));
    return ink;
}

// Whether the ink is that of the reference text set in another sans face of
// letters: about as much ink, about as wide and as high. Symbols for the
// same characters differ by far more than sans faces do among themselves.
inline std::string unlikeLetters(const Ink& ink, const Ink& letters)
{
    if (letters.pixels == 0 || letters.box.isEmpty())
        return "reference text has no ink";
    const double amount = double(ink.pixels) / letters.pixels;
    const double width = double(ink.box.width()) / letters.box.width();
    const double height = double(ink.box.height()) / letters.box.height();
    if (amount < 0.7 || amount > 1.4 || width < 0.8 || width > 1.25 || height < 0.8 || height > 1.25)
        return "ink " + std::to_string(ink.pixels) + " in " + std::to_string(ink.box.width()) + "x"
            + std::to_string(ink.box.height()) + ", letters " + std::to_string(letters.pixels) + " in "
            + std::to_string(letters.box.width()) + "x" + std::to_string(letters.box.height());
    return {};
}

}  // namespace testfix
