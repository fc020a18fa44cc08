#pragma once
// A program folder for the viewer tests: a temporary folder that holds the
// shipped error table and libraries, so that numbered errors, symbols and
// patterns work and the viewer options file lands there; a scripted
// prompter; fresh viewer options; and writing graphics through g_object.

#include "viewer/options/tgeneraloptions.h"

#include "graphics/g_object.h"
#include "kit/appsettings.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace viewertest {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : {"QUARVEX.ERR", "Kelvane.Sym", "Kelvane.Pat"})
            QFile::copy(QStringLiteral(PROGRAM_DIR "/") + QLatin1String(name), m_dir.filePath(QLatin1String(name)));
        m_oldDir = kit::ProgramDir();
        m_oldExe = kit::ExeBaseName();
        kit::SetProgramFolder(m_dir.path(), QStringLiteral("Kernav98"));
        m_oldSettings = kit::AppSettings();
        kit::AppSettings() = kit::TAppSettings::Defaults();
        viewer::GeneralOptions() = viewer::TGeneralOptions{};
    }

    void TearDown() override
    {
        kit::AppSettings() = m_oldSettings;
        viewer::GeneralOptions() = viewer::TGeneralOptions{};
        kit::SetProgramFolder(m_oldDir, m_oldExe);
        EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(" | ").toStdString();
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString writeGraphic(const QString& name, const std::function<void(gfx::g_object&)>& body)
    {
        gfx::g_object g;
        g.FileName = path(name);
        g.OpenWrite();
        body(g);
        g.WriteHeader();
        g.Close();
        return g.FileName;
    }

    // Errors shown, in order.
    QStringList errorsShown() const
    {
        QStringList out;
        for (const platform::RecordedMessage& m : ui.messages())
            if (m.kind == platform::MessageKind::Error)
                out << m.text;
        return out;
    }

    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};

private:
    QTemporaryDir m_dir;
    QString m_oldDir, m_oldExe;
    kit::TAppSettings m_oldSettings;
};

// Bounding box of the non-white pixels; empty when there are none.
inline QRect inkBox(const QImage& image)
{
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
        }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

}  // namespace viewertest
