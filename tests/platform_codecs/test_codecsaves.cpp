// The BMP and JPEG writers take the platform's one road to a user's file:
// the file is put in place whole or not at all.

#include "platform/codecs/bmpio.h"
#include "platform/codecs/jpegio.h"

#include "fixtures/wholeornothing.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(CodecSave, ReplacesWholeOrLeavesTheOldFile)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    struct Case {
        const char* what;
        std::function<void(const QString&)> write;
    };
    const Case cases[] = {
        {"BMP", [&](const QString& p) { platform::writeBmp(p, image, 4); }},
        {"JPEG", [&](const QString& p) { platform::writeJpeg(p, image, 80, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testfix::expectWholeOrNothing(c.write);
    }
}

}  // namespace
