// wmfrender IN.wmf OUT.png [WIDTH]: draws a Windows metafile into an image
// on a white ground. WIDTH in pixels (default: the picture's own size at 96
// pixels per inch, or its frame in units when it has no placeable header);
// the height keeps the picture's proportions. OUT may end in .png, .bmp or
// .jpg. An image beyond 16 million pixels (or 20000 on a side) is drawn
// smaller, in the same proportions, and says so on standard error: a
// picture's frame is read from the file and may ask for gigabytes.

#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/jpegio.h"
#include "platform/codecs/wmfplayer.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/paintercanvas.h"
#include "platform/savefile.h"
#include "platform/vectorstate.h"
#include "platform/commandline.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <new>

using namespace platform;

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    platform::clearVectorUpperState();
    kit::SetProgramDirs();
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        err << "usage: wmfrender IN.wmf OUT.png [WIDTH]\n";
        return 2;
    }
    if (const auto refused = platform::refuseUnheldName(argc, argv, platform::namedInOrder({QStringLiteral("IN"), QStringLiteral("OUT")}))) {
        std::fprintf(stderr, "wmfrender: %s\n", qPrintable(*refused));
        return 2;
    }
    if (const auto clash = kit::OutputClash({{QStringLiteral("IN"), args[1]}}, {{QStringLiteral("OUT"), args[2]}})) {
        err << "wmfrender: " << *clash << "\n";
        return 2;
    }
    QFile f(args[1]);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "wmfrender: cannot open " << args[1] << "\n";
        return 1;
    }
    const QByteArray data = f.readAll();
    try {
        const MetafileInfo info = readMetafileInfo(data);
        double w = std::abs(info.bounds.width()), h = std::abs(info.bounds.height());
        if (info.placeable && info.unitsPerInch > 0) {
            w = w * 96.0 / info.unitsPerInch;
            h = h * 96.0 / info.unitsPerInch;
        }
        if (w < 1 || h < 1) {
            err << "wmfrender: the picture has no size\n";
            return 1;
        }
        int width = int(std::lround(w));
        if (args.size() == 4) {
            bool ok = false;
            width = args[3].toInt(&ok);
            if (!ok || width < 1 || width > 20000) {
                err << "wmfrender: WIDTH must be 1 to 20000\n";
                return 2;
            }
        }
        constexpr double MaxSide = 20000, MaxPixels = 16e6;
        double fullW = width, fullH = h * width / w;
        const double shrink = std::min({1.0, MaxSide / fullW, MaxSide / fullH, std::sqrt(MaxPixels / (fullW * fullH))});
        width = std::max(1, int(std::floor(fullW * shrink)));
        const int height = std::max(1, int(std::floor(fullH * shrink)));
        if (shrink < 1.0)
            err << "wmfrender: the picture's " << qint64(std::llround(fullW)) << " x " << qint64(std::llround(fullH))
                << " pixels are too many; drawn at " << width << " x " << height << "\n";
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::white);
        PlayResult result;
        {
            PainterCanvas canvas(&img);
            result = playMetafile(data, canvas, Rect{0, 0, width, height});
        }
        const QString out = args[2];
        if (out.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            writeBmp(out, img, 24);
        else if (out.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) || out.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive))
            writeJpeg(out, img, 90);
        else
            saveImage(out, img, "PNG");
        if (!result.complete) {
            err << "wmfrender: the metafile is damaged; drew " << result.records << " records\n";
            return 1;
        }
    } catch (const base::Error& e) {
        err << "wmfrender: " << e.message() << "\n";
        return 1;
    }
    return 0;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("wmfrender");
}
